// The BMP reader: one bit per pixel, uncompressed, bottom-up or top-down,
// into an allocated page image.
#pragma once

#include <cstdint>
#include <string>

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
// they start at bfOffBits instead (writers that pad the file). A bfSize
// that leaves no room for the headers, palette and rows, or lies past the
// end of the file, fails.
//
// Returns 0, or 801 the file cannot be opened, 1 no memory for the read
// buffer, 811 the headers do not match `info` or the block, the palette or
// rows are not in the file. Progress after every row under "Open form...".
int16_t ReadBmp(const std::string& path, HGLOBAL pageImage, const ImageInfo& info);

}  // namespace tessaly
