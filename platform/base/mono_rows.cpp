/*
 * Works on rows of one-bit pixels, eight to a byte with the leftmost in the highest bit: sizing
 * bitmaps, combining rows, expanding bits to 32-bit colours and packing colours back to bits. The
 * row loops take wide steps where they can and finish the rest singly. Expanding and packing may
 * start at any column, so they first go pixel by pixel to a byte boundary. The callers provide
 * buffers large enough for the counts they pass.
 */
#include "platform/base/mono_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaly {

std::optional<size_t> MonoBitmapBytes(int32_t width, int32_t height, size_t limit) {
  if (width < 0 || height < 0) return std::nullopt;
  // The product is taken in 64 bits so that it can be compared with the limit before it is
  // narrowed to size_t.
  uint64_t bytes = static_cast<uint64_t>(MonoStride(width)) * static_cast<uint64_t>(height);
  if (bytes > limit) return std::nullopt;
  return static_cast<size_t>(bytes);
}

// With SSE2, 29 bytes go as one step of 16, one of 8 and five single bytes. The unaligned loads
// and memcpy let rows start at any address.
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

// x0 is a column in row, while out is filled from its first element. With x0 5 and count 14,
// columns 5 to 7 go singly, 8 to 15 as one byte, and 16 to 18 singly.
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
  // The weights add up to 100, so a grey of 128 gives 12,800 and is bright, while 127 is not. Pure
  // red gives 7,650 and is dark; pure green gives 15,045 and is bright.
  return (r * 30 + g * 59 + b * 11) >= 128 * 100;
}

// The mono byte of eight pixels that are each pure black or pure white (low
// 24 bits 0 or 0xFFFFFF), or -1 when one of them is neither.
static int PureByte(const uint32_t* p) {
#if defined(__SSE2__)
  // Bit i of a movemask is pixel i; the byte wants pixel 0 leftmost.
  static constexpr uint8_t kReversed[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                            0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};
  const __m128i rgb = _mm_set1_epi32(0xFFFFFF);
  const __m128i zero = _mm_setzero_si128();
  // The mask drops the top byte of each pixel, so its value cannot spoil the comparisons with
  // black and white.
  const __m128i left = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), rgb);
  const __m128i right = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), rgb);
  const int whiteLeft = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(left, rgb)));
  const int whiteRight = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(right, rgb)));
  const int blackLeft = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(left, zero)));
  const int blackRight = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(right, zero)));
  // Each half has a bit set for every pixel that is black or white; the AND is 0xF only when all
  // eight are.
  if (((whiteLeft | blackLeft) & (whiteRight | blackRight)) != 0xF) return -1;
  // If only pixel 0 is white, whiteLeft is 1, which reverses to 8 and gives 0x80, the leftmost
  // bit.
  return (kReversed[whiteLeft] << 4) | kReversed[whiteRight];
#else
  int byte = 0;
  for (int k = 0; k < 8; ++k) {
    const uint32_t rgb = p[k] & 0xFFFFFF;
    if (rgb != 0 && rgb != 0xFFFFFF) return -1;
    byte = (byte << 1) | (rgb != 0);
  }
  return byte;
#endif
}

void PackRowFromRgb32(const uint32_t* pixels, int32_t count, uint8_t* row, int32_t x0) {
  int32_t i = 0;
  // Runs up to a byte boundary, because the loop below stores whole bytes and would otherwise
  // overwrite neighbouring columns.
  for (; i < count && ((x0 + i) & 7); ++i) SetMonoBit(row, x0 + i, Bright(pixels[i]));
  // Whole bytes at once; eight pixels that are each pure black or pure white
  // (paper, and aliased text on a monochrome target's copy) need no weighing.
  for (; i + 8 <= count; i += 8) {
    const uint32_t* p = pixels + i;
    int byte = PureByte(p);
    if (byte < 0) {
      // One mixed pixel sends the whole group of eight through the brightness test; black and
      // white get the same bits either way.
      byte = 0;
      for (int k = 0; k < 8; ++k) byte = (byte << 1) | (Bright(p[k]) ? 1 : 0);
    }
    row[(x0 + i) >> 3] = static_cast<uint8_t>(byte);
  }
  for (; i < count; ++i) SetMonoBit(row, x0 + i, Bright(pixels[i]));
}

// Sets a bit only for an exact match with the given colour, unlike the brightness test above; the
// top byte is ignored on both sides.
void PackRowByColour(const uint32_t* pixels, int32_t count, uint32_t white, uint8_t* row, int32_t x0) {
  white &= 0xFFFFFF;
  for (int32_t i = 0; i < count; ++i) SetMonoBit(row, x0 + i, (pixels[i] & 0xFFFFFF) == white);
}

}  // namespace tessaly
