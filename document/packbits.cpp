#include "document/packbits.h"

#include <algorithm>
#include <cstring>

#include "document/row_bits.h"

namespace tessaly {

bool DecodePackBitsRow(BlockReader& in, uint8_t* out, size_t n) {
  size_t done = 0;
  while (done < n) {
    if (!in.fill()) return false;
    int h = int8_t(in.take());
    if (h >= 0) {
      size_t count = size_t(h) + 1;
      size_t kept = std::min(count, n - done);
      if (!in.read(out + done, kept)) return false;
      in.skip(count - kept);
      done += kept;
    } else if (h != -128) {
      if (!in.fill()) return false;
      uint8_t value = in.take();
      size_t count = size_t(1 - h);
      // Repeats of the same byte that follow are one longer run (white paper
      // is runs of 128): one fill instead of several.
      while (count < n - done && in.available() >= 2 && int8_t(in.cursor()[0]) < 0 &&
             in.cursor()[0] != 0x80 && in.cursor()[1] == value) {
        count += size_t(1 - int8_t(in.cursor()[0]));
        in.advance(2);
      }
      size_t kept = std::min(count, n - done);
      FillBytes(out + done, value, kept);
      done += kept;
    }
  }
  return true;
}

}  // namespace tessaly
