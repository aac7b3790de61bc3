/*
 * Checks that BMP file bytes turn into bitmap resources with rows top first, and that the resource
 * types check their own sizes. MakeBmp assembles an uncompressed file from header values, palette
 * and stored rows; ParseDibResource then has to decode it or refuse it. Refusal cases start from a
 * file of the same kind and damage one field or cut its end.
 */
#include "platform/base/resource_image.h"

#include <gtest/gtest.h>

#include "platform/base/byte_io.h"

namespace tessaly {
namespace {

// A .BMP file image: file header, 40-byte info header, palette, rows.
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, uint16_t bitCount,
                             const std::vector<COLORREF>& palette,
                             const std::vector<std::vector<uint8_t>>& rowsAsStored) {
  // Stored rows are padded to 4 bytes: 10 pixels at 1 bit give (10 + 31) / 32 * 4 = 4, and 2
  // pixels at 24 bits give 79 / 32 * 4 = 8.
  size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  size_t dataOffset = 14 + 40 + palette.size() * 4;
  // The number of rows comes from the list, not from height, so a negative height can be passed
  // through to the header.
  std::vector<uint8_t> bytes(dataOffset + rowBytes * rowsAsStored.size());
  ByteWriter out(bytes);
  out.u8('B');
  out.u8('M');
  out.u32(static_cast<uint32_t>(bytes.size()));  // file size
  out.u32(0);                                    // reserved
  out.u32(static_cast<uint32_t>(dataOffset));    // pixel data offset
  out.u32(40);                                   // header size
  out.i32(width);
  out.i32(height);                               // negative: top-down
  out.u16(1);                                    // planes
  out.u16(bitCount);
  out.u32(0);                                    // BI_RGB
  out.u32(0);                                    // image size (may be 0)
  out.u32(0);                                    // x pixels per metre
  out.u32(0);                                    // y pixels per metre
  out.u32(static_cast<uint32_t>(palette.size()));  // colours used
  out.u32(0);                                    // important colours
  // Palette entries are stored blue, green, red, then a zero byte, the reverse of the COLORREF
  // byte order.
  for (COLORREF c : palette) {
    out.u8(GetBValue(c));
    out.u8(GetGValue(c));
    out.u8(GetRValue(c));
    out.u8(0);
  }
  for (const auto& row : rowsAsStored) {
    std::vector<uint8_t> padded = row;
    padded.resize(rowBytes, 0);
    out.bytes(padded.data(), padded.size());
  }
  return bytes;
}

TEST(DibResource, MonochromeBottomUpBecomesTopFirstWithWhiteOnes) {
  // 10 x 2, palette black, white. Stored bottom row first.
  auto bmp = MakeBmp(10, 2, 1, {RGB(0, 0, 0), RGB(255, 255, 255)},
                     {{0x00, 0x00},      // bottom row: all black
                      {0xFF, 0xC0}});    // top row: all white
  BitmapResource bitmap;
  ASSERT_TRUE(ParseDibResource(bmp, bitmap));
  EXPECT_EQ(bitmap.width, 10);
  EXPECT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.bitsPerPixel, 1);
  ASSERT_TRUE(bitmap.valid());
  // The result has 2 bytes per row, not the file's 4, because rows are padded to 16 bits. 0xFF,
  // 0xC0 are the ten white pixels of the top row.
  EXPECT_EQ(bitmap.monoBits, (std::vector<uint8_t>{0xFF, 0xC0, 0x00, 0x00}));
}

TEST(DibResource, InvertedMonochromePaletteStillMeansOneIsWhite) {
  // In 0x0F the first four pixels use index 0, here white. The stored bits must therefore be
  // inverted, not copied.
  auto bmp = MakeBmp(8, 1, 1, {RGB(255, 255, 255), RGB(0, 0, 0)}, {{0x0F}});
  BitmapResource bitmap;
  ASSERT_TRUE(ParseDibResource(bmp, bitmap));
  ASSERT_EQ(bitmap.monoBits.size(), 2u);
  EXPECT_EQ(bitmap.monoBits[0], 0xF0);  // palette index 0 (white) -> 1 bits
  EXPECT_TRUE(MonoBit(bitmap.monoBits, 8, 1, 0, 0));
  EXPECT_FALSE(MonoBit(bitmap.monoBits, 8, 1, 7, 0));
}

TEST(DibResource, FourBitTopDownUsesThePalette) {
  // Height -1 means one row stored top-down. The high half of a byte is the left pixel, so 0x12,
  // 0x00 gives indices 1, 2 and 0.
  auto bmp = MakeBmp(3, -1, 4, {RGB(1, 2, 3), RGB(10, 20, 30), RGB(200, 0, 0)}, {{0x12, 0x00}});
  BitmapResource bitmap;
  ASSERT_TRUE(ParseDibResource(bmp, bitmap));
  EXPECT_EQ(bitmap.bitsPerPixel, 4);
  EXPECT_EQ(bitmap.pixels,
            (std::vector<COLORREF>{RGB(10, 20, 30), RGB(200, 0, 0), RGB(1, 2, 3)}));
}

TEST(DibResource, TwentyFourBit) {
  // Pixels are stored blue first, so 3, 2, 1 reads as RGB(1, 2, 3). Two padding bytes follow the
  // six given here.
  auto bmp = MakeBmp(2, 1, 24, {}, {{3, 2, 1, 30, 20, 10}});
  BitmapResource bitmap;
  ASSERT_TRUE(ParseDibResource(bmp, bitmap));
  EXPECT_EQ(bitmap.pixels, (std::vector<COLORREF>{RGB(1, 2, 3), RGB(10, 20, 30)}));
}

TEST(DibResource, RefusesDamagedOrUnsupportedInput) {
  auto good = MakeBmp(8, 2, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, {{0}, {0}});
  BitmapResource bitmap;
  // Truncated pixel data.
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  EXPECT_FALSE(ParseDibResource(cut, bitmap));
  // Palette index beyond the palette.
  auto badIndex = MakeBmp(2, 1, 4, {RGB(1, 1, 1)}, {{0x05}});
  // The byte 0x05 holds index 0, which exists, and index 5, which a one-entry palette lacks.
  EXPECT_FALSE(ParseDibResource(badIndex, bitmap));
  // Huge sides are refused before any allocation.
  auto huge = MakeBmp(8, 2, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, {{0}, {0}});
  // The info header starts at byte 14, which puts the width at 18, the height at 22 and the
  // compression at 30.
  ByteWriter(huge, 18).i32(0x7FFFFFFF);
  EXPECT_FALSE(ParseDibResource(huge, bitmap));
  auto minHeight = good;
  // INT32_MIN has no positive counterpart in 32 bits, so it can't simply be negated like other
  // top-down heights.
  ByteWriter(minHeight, 22).i32(INT32_MIN);
  EXPECT_FALSE(ParseDibResource(minHeight, bitmap));
  // Compressed.
  auto rle = good;
  ByteWriter(rle, 30).u32(1);
  EXPECT_FALSE(ParseDibResource(rle, bitmap));
  EXPECT_FALSE(ParseDibResource({}, bitmap));
}

TEST(ImageResources, ValidityChecksSizes) {
  CursorResource cursor;
  // A mask is 32 rows of 4 bytes, one bit per pixel. The hot spot must lie inside, so 31 is the
  // last valid column.
  cursor.andMask.assign(32 * 4, 0xFF);
  cursor.xorMask.assign(32 * 4, 0x00);
  cursor.hotX = 31;
  cursor.hotY = 0;
  EXPECT_TRUE(cursor.valid());
  cursor.hotX = 32;
  EXPECT_FALSE(cursor.valid());

  IconResource icon;
  icon.pixels.assign(32 * 32, RGB(0, 0, 255));
  icon.andMask.assign(32 * 4, 0);
  EXPECT_TRUE(icon.valid());
  // One byte short of 128 is enough to make the icon invalid.
  icon.andMask.pop_back();
  EXPECT_FALSE(icon.valid());

  BitmapResource mono{17, 2, 1, std::vector<uint8_t>(2 * 4, 0xFF), {}};
  EXPECT_TRUE(mono.valid());  // 17 pixels need two 16-bit words per row
}

}  // namespace
}  // namespace tessaly
