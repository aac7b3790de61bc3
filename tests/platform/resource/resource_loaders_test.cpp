/*
 * Checks the bitmap and icon loaders with tiny resources whose bytes can be worked out by hand.
 * Each test registers its own art under an id or name, loads it, and compares what GDI or the
 * icon's image gives back. The fixture resets the resource, icon and GDI state before and after
 * each test, so art registered by one does not reach the next.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "platform/base/resource_registry.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resource/icon.h"
#include "platform/resource/icon_qt.h"
#include "platform/resource/load_bitmap.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {
namespace {

class ResourceLoaders : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ResetResources();
    ResetIcons();
    ResetGdiState();
  }
  void TearDown() override {
    ResetResources();
    ResetIcons();
    ResetGdiState();
  }
};

TEST_F(ResourceLoaders, MonochromeBitmapKeepsTheRowLayout) {
  BitmapResource art;
  art.width = 20;  // two 16-bit words per row
  art.height = 2;
  art.bitsPerPixel = 1;
  // 20 pixels need 3 bytes, rounded up to 4 by the 16-bit rows, so two rows make the 8 bytes read
  // back below.
  art.monoBits = {0xF0, 0x0F, 0xA0, 0x00,   // row 0
                  0x00, 0xFF, 0x50, 0x00};  // row 1
  RegisterBitmapResource(151, art);
  HBITMAP bitmap = LoadBitmap(1, 151);
  ASSERT_FALSE(IsNull(bitmap));
  BITMAP bm;
  ASSERT_NE(GetObject(ToGdiObject(bitmap), sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 20);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  std::vector<uint8_t> bits(8);
  ASSERT_EQ(GetBitmapBits(bitmap, 8, bits.data()), 8);
  EXPECT_EQ(bits, art.monoBits);
  // Every call makes a bitmap of its own for the caller to delete.
  HBITMAP second = LoadBitmap(1, 151);
  EXPECT_NE(second, bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(second));
}

TEST_F(ResourceLoaders, ColourBitmapCarriesItsPixels) {
  BitmapResource art;
  art.width = 2;
  art.height = 1;
  art.bitsPerPixel = 24;
  art.pixels = {RGB(255, 0, 0), RGB(0, 0, 255)};
  RegisterBitmapResource(100, art);
  HBITMAP bitmap = LoadBitmap(1, 100);
  ASSERT_FALSE(IsNull(bitmap));
  BITMAP bm;
  GetObject(ToGdiObject(bitmap), sizeof bm, &bm);
  // Art given with 24 bits per pixel becomes a 32-bit bitmap, so two pixels take 8 bytes.
  EXPECT_EQ(bm.bmBitsPixel, 32);
  std::vector<uint8_t> bits(8);
  ASSERT_EQ(GetBitmapBits(bitmap, 8, bits.data()), 8);
  EXPECT_EQ(bits, (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 0, 0}));  // B, G, R, 0
  DeleteObject(bitmap);
}

TEST_F(ResourceLoaders, MissingOrDamagedBitmapGivesNone) {
  EXPECT_TRUE(IsNull(LoadBitmap(1, 999)));
  BitmapResource bad;
  bad.width = 8;
  bad.height = 8;
  // As one-bit art, 8 rows of one 16-bit word need 16 bytes. The loader must refuse rather than
  // read past the single byte.
  bad.monoBits = {0x00};  // far too short
  RegisterBitmapResource(5, bad);
  EXPECT_TRUE(IsNull(LoadBitmap(1, 5)));
}

TEST_F(ResourceLoaders, IconIsSharedAndItsMaskIsTransparency) {
  IconResource art;
  art.width = 2;
  art.height = 1;
  art.pixels = {RGB(0, 128, 0), RGB(255, 255, 0)};
  // The high bit is the first pixel: 0x40 is 0100 0000, clear for pixel 0 and set for pixel 1. The
  // second byte pads the row to 16 bits.
  art.andMask = {0x40, 0x00};  // the second pixel is transparent
  RegisterIconResource("IMICON", art);
  // Registered in capitals and asked for in small letters: names match without regard to case.
  HICON icon = LoadIcon(1, "imicon");
  ASSERT_FALSE(IsNull(icon));
  EXPECT_EQ(LoadIcon(1, "IMICON"), icon);
  QImage image = IconImage(icon);
  ASSERT_EQ(image.size(), QSize(2, 1));
  // QColor made from a pixel value ignores its alpha, so transparency is checked separately below.
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(0, 128, 0));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
  EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(IconImage(icon).isNull());  // shared icons stay
  EXPECT_TRUE(IsNull(LoadIcon(1, "NOICON")));
  EXPECT_TRUE(IconImage(HICON{}).isNull());
}

}  // namespace
}  // namespace tessaly::test
