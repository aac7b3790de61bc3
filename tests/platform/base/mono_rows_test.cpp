#include "platform/base/mono_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaly {
namespace {

TEST(MonoRows, StrideIsPaddedToSixteenBits) {
  EXPECT_EQ(MonoStride(1), 2);
  EXPECT_EQ(MonoStride(16), 2);
  EXPECT_EQ(MonoStride(17), 4);
  EXPECT_EQ(MonoStride(2550), 320);
  EXPECT_EQ(MonoStride(0), 0);
}

TEST(MonoRows, BitmapBytesRejectsNegativeAndHugeSizes) {
  EXPECT_EQ(MonoBitmapBytes(2550, 3300).value(), 320u * 3300);
  EXPECT_FALSE(MonoBitmapBytes(-1, 10));
  EXPECT_FALSE(MonoBitmapBytes(32767, 32767, 1000));
}

TEST(MonoRows, MostSignificantBitIsLeftmostAndOneIsWhite) {
  std::vector<uint8_t> row = {0x7F, 0xFE};  // pixel 0 black, pixel 15 black
  uint32_t out[16];
  ExpandMonoRow(row.data(), 0, 16, 0u, 1u, out);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[1], 1u);
  EXPECT_EQ(out[14], 1u);
  EXPECT_EQ(out[15], 0u);
}

TEST(MonoRows, PackKeepsBitsOutsideTheRange) {
  std::vector<uint8_t> row = {0x00, 0x00};
  const uint32_t pixels[3] = {0xFFFFFF, 0x808080, 0x7F7F7F};  // white, just bright, just dark
  PackRowFromRgb32(pixels, 3, row.data(), 6);
  EXPECT_EQ(row[0], 0x03);  // pixels 6, 7 white
  EXPECT_EQ(row[1], 0x00);  // pixel 8 dark
  PackRowByColour(pixels, 3, 0x7F7F7F, row.data(), 13);
  EXPECT_EQ(row[1], 0x01);  // only the background colour (pixel 15) is white
}

TEST(MonoRows, PackWeighsWholeBytesOfMixedPixels) {
  // Whole bytes: pure black and white (alpha bits ignored), and bytes holding
  // a grey that must be weighed like a lone pixel.
  const uint32_t w = 0xFFFFFFFF, k = 0xFF000000;
  const uint32_t pixels[24] = {k, w, w, k, 0x00FFFFFF, k, w, w,
                               w, 0x808080, w, w, 0x7F7F7F, w, k, 0xFF00FF00,
                               k, k, k, k, k, k, k, 0x00FFFFFF};
  std::vector<uint8_t> row(4, 0x5A);
  PackRowFromRgb32(pixels, 24, row.data(), 0);
  EXPECT_EQ(row[0], 0x6B);
  EXPECT_EQ(row[1], 0xF5);  // 0x808080 bright, 0x7F7F7F dark, black, green (59 %) bright
  EXPECT_EQ(row[2], 0x01);
  EXPECT_EQ(row[3], 0x5A);
}

TEST(MonoRows, WordWiseCombine) {
  std::vector<uint8_t> a(19, 0xF0), b(19, 0x3C);
  AndRowInto(a.data(), b.data(), a.size());
  for (uint8_t v : a) EXPECT_EQ(v, 0x30);
  OrRowInto(a.data(), b.data(), a.size());
  for (uint8_t v : a) EXPECT_EQ(v, 0x3C);
}

}  // namespace
}  // namespace tessaly
