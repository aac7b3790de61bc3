// Rows of monochrome bitmaps in the platform's layout: rows padded to 16 bits,
// most significant bit leftmost, 1 = white, 0 = black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tessaly {

// Bytes per row: (width + 15) / 16 * 2. 0 for a width <= 0.
constexpr int32_t MonoStride(int32_t width) { return width <= 0 ? 0 : ((width + 15) / 16) * 2; }

// stride * height, or nothing when either is negative or the product exceeds `limit`.
std::optional<size_t> MonoBitmapBytes(int32_t width, int32_t height, size_t limit = size_t{1} << 31);

inline bool MonoBit(const uint8_t* row, int32_t x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }
inline void SetMonoBit(uint8_t* row, int32_t x, bool white) {
  uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
  if (white) row[x >> 3] |= m; else row[x >> 3] &= static_cast<uint8_t>(~m);
}

// dst &= src and dst |= src over n bytes (word-wise).
void AndRowInto(uint8_t* dst, const uint8_t* src, size_t n);
void OrRowInto(uint8_t* dst, const uint8_t* src, size_t n);

// Pixels [x0, x0 + count) of a mono row as 32-bit pixels: 0 bits -> zero, 1 bits -> one.
void ExpandMonoRow(const uint8_t* row, int32_t x0, int32_t count, uint32_t zero, uint32_t one, uint32_t* out);

// Writes `count` 32-bit pixels into mono row bits [x0, x0 + count): a pixel
// becomes 1 (white) when its luminance (0.30 R + 0.59 G + 0.11 B, of the low
// 24 bits 0x00RRGGBB) is at least 128. Bits outside the range are kept.
void PackRowFromRgb32(const uint32_t* pixels, int32_t count, uint8_t* row, int32_t x0);

// As above, but a pixel becomes 1 exactly when its low 24 bits equal `white`
// (a colour source blitted to a monochrome target: the background colour is white).
void PackRowByColour(const uint32_t* pixels, int32_t count, uint32_t white, uint8_t* row, int32_t x0);

}  // namespace tessaly
