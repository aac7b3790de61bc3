// PCX run-length decoding, row after row.
//
// A byte below 0xC0 is one literal pixel byte; 0xC0 + c (c = 0..63) repeats
// the next byte c times. A run that goes past the end of a row continues at
// the start of the next row with its remaining count, so the decoder keeps
// that remainder between rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/block_reader.h"

namespace tessaly {

class PcxRunDecoder {
public:
  // Produces exactly n bytes at `out`; false when the file ends first.
  bool decodeRow(BlockReader& in, uint8_t* out, size_t n);

private:
  size_t pending_ = 0;  // repeats of value_ still owed to the next rows
  uint8_t value_ = 0;
};

}  // namespace tessaly
