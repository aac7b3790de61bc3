// The BMP reader: one bit per pixel, uncompressed, bottom-up or top-down,
// into an allocated page image.
#pragma once

#include <cstdint>
#include <string>

#include "document/load_result.h"
#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

constexpr uint32_t kBmpReadBuffer = 16384;

// Fills `pageImage` (info.stride x info.height bytes) with the first stride
// bytes of each stored row; rows are inverted when palette colour 0 is not
// black, so that 0 is ink.
//
// Where the rows are: they end at bfSize, the top image row being the last
// stored row of a bottom-up file. When bfOffBits disagrees with that and
// the rows fit between the palette and the end of the file from bfOffBits,
// they start at bfOffBits instead (writers that pad the file). When bfSize
// leaves no room for the headers, palette and rows (0, as some writers
// leave it) or lies past the end of the file, the rows start at bfOffBits,
// if that lies past the palette.
//
// The rows are read straight into the page where they fit there in their
// stored length; the read buffer is allocated only for the last few rows of
// a file whose stored rows are longer than page rows.
//
// Returns kLoadOk, or kCannotOpen (801) the file cannot be opened,
// kNoMemory (1) no memory for that read buffer, kReadError (811) the
// headers do not match `info` or the block, the palette is not in the file,
// or neither bfSize nor bfOffBits places the rows. When the file ends before
// the rows do, the stored rows it holds are loaded (a part of a row too),
// the rest of the page is paper, and the result is kLoadOk with cutShort =
// path. Progress after every row under "Open form...".
LoadResult ReadBmp(const std::string& path, HGLOBAL pageImage, const ImageInfo& info);

}  // namespace tessaly
