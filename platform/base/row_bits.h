// Byte-row helpers of the image readers and the raster print files: copying
// and inverting rows a machine word at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessaly {

// memset and memcpy, kept out of line: where the compiler can bound the size
// (a run of at most 128 bytes) it would expand them into a string
// instruction that is slow for a few dozen bytes; the library's are not.
void FillBytes(uint8_t* dst, uint8_t value, size_t n);
void CopyBytes(uint8_t* dst, const uint8_t* src, size_t n);  // not overlapping

// dst[i] = ~src[i] for n bytes; dst and src may be the same row.
inline void CopyInverted(uint8_t* dst, const uint8_t* src, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, src + i, 8);
    word = ~word;
    std::memcpy(dst + i, &word, 8);
  }
  for (; i < n; ++i) dst[i] = uint8_t(~src[i]);
}

inline void CopyRow(uint8_t* dst, const uint8_t* src, size_t n, bool invert) {
  if (invert)
    CopyInverted(dst, src, n);
  else
    CopyBytes(dst, src, n);
}

}  // namespace tessaly
