#include "platform/base/mono_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaly {

std::optional<size_t> MonoBitmapBytes(int32_t width, int32_t height, size_t limit) {
  if (width < 0 || height < 0) return std::nullopt;
  uint64_t bytes = static_cast<uint64_t>(MonoStride(width)) * static_cast<uint64_t>(height);
  if (bytes > limit) return std::nullopt;
  return static_cast<size_t>(bytes);
}

void AndRowInto(uint8_t* dst, const uint8_t* src, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(a, b));
  }
#endif
  for (; i + 8 <= n; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, dst + i, 8);
    std::memcpy(&b, src + i, 8);
    a &= b;
    std::memcpy(dst + i, &a, 8);
  }
  for (; i < n; ++i) dst[i] &= src[i];
}

void OrRowInto(uint8_t* dst, const uint8_t* src, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(a, b));
  }
#endif
  for (; i + 8 <= n; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, dst + i, 8);
    std::memcpy(&b, src + i, 8);
    a |= b;
    std::memcpy(dst + i, &a, 8);
  }
  for (; i < n; ++i) dst[i] |= src[i];
}

void ExpandMonoRow(const uint8_t* row, int32_t x0, int32_t count, uint32_t zero, uint32_t one, uint32_t* out) {
  int32_t x = x0;
  int32_t end = x0 + count;
  for (; x < end && (x & 7); ++x) *out++ = MonoBit(row, x) ? one : zero;
  for (; x + 8 <= end; x += 8) {
    const uint8_t b = row[x >> 3];
    if (b == 0xFF) {
      std::fill_n(out, 8, one);
    } else {
      for (int k = 0; k < 8; ++k) out[k] = ((b >> (7 - k)) & 1) ? one : zero;
    }
    out += 8;
  }
  for (; x < end; ++x) *out++ = MonoBit(row, x) ? one : zero;
}

static bool Bright(uint32_t p) {
  uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return (r * 30 + g * 59 + b * 11) >= 128 * 100;
}

void PackRowFromRgb32(const uint32_t* pixels, int32_t count, uint8_t* row, int32_t x0) {
  int32_t i = 0;
  for (; i < count && ((x0 + i) & 7); ++i) SetMonoBit(row, x0 + i, Bright(pixels[i]));
  // Whole bytes at once; eight pixels that are each pure black or pure white
  // (paper and aliased text on a monochrome copy) need no weighing.
  for (; i + 8 <= count; i += 8) {
    const uint32_t* p = pixels + i;
    unsigned white = 0, black = 0;
    for (int k = 0; k < 8; ++k) {
      const uint32_t rgb = p[k] & 0xFFFFFF;
      white = (white << 1) | (rgb == 0xFFFFFF);
      black = (black << 1) | (rgb == 0);
    }
    if ((white | black) != 0xFF) {
      white = 0;
      for (int k = 0; k < 8; ++k) white = (white << 1) | (Bright(p[k]) ? 1 : 0);
    }
    row[(x0 + i) >> 3] = static_cast<uint8_t>(white);
  }
  for (; i < count; ++i) SetMonoBit(row, x0 + i, Bright(pixels[i]));
}

void PackRowByColour(const uint32_t* pixels, int32_t count, uint32_t white, uint8_t* row, int32_t x0) {
  white &= 0xFFFFFF;
  for (int32_t i = 0; i < count; ++i) SetMonoBit(row, x0 + i, (pixels[i] & 0xFFFFFF) == white);
}

}  // namespace tessaly
