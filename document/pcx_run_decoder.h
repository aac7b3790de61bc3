// PCX run-length decoding.
//
// A byte below 0xC0 is one literal pixel byte; 0xC0 + c (c = 0..63) repeats
// the next byte c times. A run that goes past the end of a row continues at
// the start of the next row with its remaining count: the rows of a file are
// one stream. The decoder takes it in calls that each continue where the
// last one stopped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/block_reader.h"

namespace tessaly {

class PcxRunDecoder {
public:
  // Decodes the next codes of the stream to `out` until at least `want`
  // bytes are made (want <= end - out). The last code may make more, as far
  // as `end`: a run reaching `end` is cut there and its remaining count owed
  // to the next call. The bytes past the ones made, up to `end`, may be
  // written over. The bytes made in `made`; false when the file ends first.
  bool decode(BlockReader& in, uint8_t* out, uint8_t* end, size_t want, size_t& made);

  // True when no repeats are owed to the next call.
  bool idle() const { return pending_ == 0; }

private:
  size_t pending_ = 0;  // repeats of value_ still owed
  uint8_t value_ = 0;
};

}  // namespace tessaly
