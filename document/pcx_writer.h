// The page image writer: the document's page image as a PCX file (one
// plane, one bit per pixel, run-length encoded, each row on its own), the
// image file kept beside every form.
#pragma once

#include "document/process_globals.h"
#include "document/save_result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaly {

constexpr uint32_t kPcxWriteBuffer = 16384;

// Encodes `stride` bytes of `row` into `out` (room for 2 x stride bytes) and
// returns the bytes produced, 1 to 2 x stride (0 when stride is not
// positive). Maximal runs of equal bytes are cut into pieces of at most 63;
// a piece of one byte below 0xC0 is the byte itself, every other piece is
// 0xC0 + length followed by the byte.
size_t EncodePcxRow(const uint8_t* row, int32_t stride, uint8_t* out);

// Writes Doc().pageImage as described by Doc().imageInfo (width, height,
// stride as the bytes per line), with Doc().xDpi / yDpi and the display
// size from Process() in the header. Progress after each chunk of rows
// (16,384 / stride rows), capped at 100.
//
// Shows nothing. On failure no file is left behind and the result carries
// its one message:
//   CannotCreate "Can not open $ File!" (path)   the file cannot be created,
//                                   or there is no page image matching imageInfo
//   NoMemory "Not enough memory!"   no output buffer
//   DiskError "Not enough disk space or disk error!"   a write came up short
SaveResult WritePageImageFile(const std::string& path);

}  // namespace tessaly
