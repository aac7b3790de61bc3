#include "document/packbits.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/row_bits.h"

namespace tessaly {
namespace {

// A code gives at most 128 bytes; stored in whole 16-byte blocks it writes
// no further than 128 bytes on, and a literal reads no further than 16
// bytes past its header and data.
constexpr size_t kLongestCode = 128;
constexpr size_t kFastInput = 1 + kLongestCode + 16;

#if defined(__SSE2__)
inline void CopyBlocks(uint8_t* out, const uint8_t* in, size_t count) {
  for (size_t k = 0; k < count; k += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k)));
}
inline void FillBlocks(uint8_t* out, uint8_t value, size_t count) {
  const __m128i v = _mm_set1_epi8(char(value));
  for (size_t k = 0; k < count; k += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), v);
}
#else
inline void CopyBlocks(uint8_t* out, const uint8_t* in, size_t count) { std::memcpy(out, in, count); }
inline void FillBlocks(uint8_t* out, uint8_t value, size_t count) { std::memset(out, value, count); }
#endif

// Whole codes while kFastInput bytes are buffered (p <= inLast), until the
// row is full (o >= rowEnd), each stored whole even past the row's end.
inline void DecodeFast(const uint8_t*& in, const uint8_t* inLast, uint8_t*& out, const uint8_t* rowEnd) {
  const uint8_t* p = in;
  uint8_t* o = out;
  while (o < rowEnd && p <= inLast) {
    const int h = int8_t(p[0]);
    if (h >= 0) {
      const size_t count = size_t(h) + 1;
      CopyBlocks(o, p + 1, count);
      o += count;
      p += 1 + count;
    } else if (h != -128) {
      const size_t count = size_t(1 - h);
      FillBlocks(o, p[1], count);
      o += count;
      p += 2;
    } else {
      p += 1;
    }
  }
  in = p;
  out = o;
}

}  // namespace

bool DecodePackBitsRow(BlockReader& in, uint8_t* out, size_t n, size_t slack) {
  size_t done = 0;
  if (n + slack > kLongestCode) {
    // Codes that start at least 128 bytes before the end of the room are
    // stored whole; the rest of the row is done exactly below.
    uint8_t* o = out;
    const uint8_t* fastEnd = out + std::min(n, n + slack - kLongestCode);
    while (o < fastEnd && in.ensure(kFastInput)) {
      const uint8_t* p = in.cursor();
      DecodeFast(p, in.cursor() + in.available() - kFastInput, o, fastEnd);
      in.advance(size_t(p - in.cursor()));
    }
    if (o >= out + n) return true;  // the last code ended the row (its rest consumed)
    done = size_t(o - out);
  }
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
      size_t kept = std::min(count, n - done);
      FillBytes(out + done, value, kept);
      done += kept;
    }
  }
  return true;
}

}  // namespace tessaly
