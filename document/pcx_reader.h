// The PCX reader: one plane, one bit per pixel, run-length encoded, into an
// allocated page image.
#pragma once

#include <cstdint>
#include <string>

#include "document/load_result.h"
#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

constexpr uint32_t kPcxReadBuffer = 16384;

// Fills `pageImage` (info.stride x info.height bytes). Each row gets the
// file's bytes-per-line bytes, unchanged (PCX 1 is white); an odd
// bytes-per-line leaves one pad byte per row, set to 0xFF. Returns kLoadOk,
// or kCannotOpen (801) the file cannot be opened, kNoMemory (1) no
// memory for the read buffer, kReadError (811) the header does not match
// `info` or the block. When the data ends before the last row, the rows it
// holds are loaded, the rest of the page is paper, and the result is
// kLoadOk with cutShort = path. Progress is reported after every row under
// "Open form...".
LoadResult ReadPcx(const std::string& path, HGLOBAL pageImage, const ImageInfo& info);

}  // namespace tessaly
