// PackBits decoding of one TIFF row.
//
// A signed header byte h: 0..127 copies the next h + 1 bytes, -127..-1
// repeats the next byte 1 - h times, -128 does nothing. A run that would
// overflow the row is cut at the row's end and ends the row; its remaining
// bytes still count as consumed. Runs may straddle the reader's blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/block_reader.h"

namespace tessaly {

// Produces exactly n bytes at `out`; false when the file ends first. The
// `slack` bytes after out[n] may be written over as well (a page's rows
// below this one): where there is room, codes are stored 16 bytes at a time.
bool DecodePackBitsRow(BlockReader& in, uint8_t* out, size_t n, size_t slack = 0);

}  // namespace tessaly
