#include "document/packbits.h"

#include <algorithm>
#include <cstring>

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
      size_t kept = std::min(size_t(1 - h), n - done);
      std::memset(out + done, value, kept);
      done += kept;
    }
  }
  return true;
}

}  // namespace tessaly
