// Bitmaps, stock objects, selection and deletion.
#include <cstring>
#include <vector>

#include "platform/gdi/drawing.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace tessaly::test {
namespace {

using BitmapTest = SurfaceTest;

TEST_F(BitmapTest, BitsRoundTripWithPadBits) {
  // 20 x 3: rows of 4 bytes, the last 12 bits of each row are padding.
  const std::vector<uint8_t> in = {0x12, 0x34, 0x5A, 0xA5, 0xFF, 0x00, 0xC3, 0x3C, 0x80, 0x01, 0x7E, 0xE7};
  // A row is rounded up to whole 16-bit words: 20 bits take two words, or 4 bytes, and three rows
  // make 12.
  HBITMAP b = CreateBitmap(20, 3, 1, 1, nullptr);
  ASSERT_FALSE(IsNull(b));
  EXPECT_EQ(SetBitmapBits(b, static_cast<uint32_t>(in.size()), in.data()), 12);
  // The 0xEE filler makes any byte that GetBitmapBits fails to write show up in the comparison.
  std::vector<uint8_t> out(12, 0xEE);
  EXPECT_EQ(GetBitmapBits(b, 12, out.data()), 12);
  EXPECT_EQ(out, in);
  // Short buffers copy what fits; drawing leaves pad bits alone.
  uint8_t two[2];
  EXPECT_EQ(GetBitmapBits(b, 2, two), 2);
  HDC mem = CreateCompatibleDC(dc_);
  SelectObject(mem, b);
  PatBlt(mem, 0, 0, 20, 3, WHITENESS);
  GetBitmapBits(b, 12, out.data());
  EXPECT_EQ(out[2], 0xFA);  // pixels 16..19 white, pad bits 0x0A kept
  EXPECT_EQ(out[3], 0xA5);
  // The context goes first, because a bitmap that is still selected is not freed at once.
  DeleteDC(mem);
  DeleteObject(b);
}

TEST_F(BitmapTest, GetObjectDescribesMonochromeAndColourBitmaps) {
  HBITMAP mono = CreateBitmap(2550, 10, 1, 1, nullptr);
  BITMAP bm;
  ASSERT_EQ(GetObject(ToGdiObject(mono), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 2550);
  EXPECT_EQ(bm.bmHeight, 10);
  // 2550 bits fill 159.4 words of 16 bits, rounded up to 160 words or 320 bytes.
  EXPECT_EQ(bm.bmWidthBytes, 320);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // A buffer too small for the whole BITMAP gets 0, not a partly filled structure.
  EXPECT_EQ(GetObject(ToGdiObject(mono), 4, &bm), 0);

  HBITMAP colour = CreateCompatibleBitmap(dc_, 7, 5);
  ASSERT_EQ(GetObject(ToGdiObject(colour), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // A fresh memory context is monochrome, so its compatible bitmaps are too.
  HDC mem = CreateCompatibleDC(dc_);
  HBITMAP fromMem = CreateCompatibleBitmap(mem, 7, 5);
  GetObject(ToGdiObject(fromMem), sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteDC(mem);
  for (HBITMAP h : {mono, colour, fromMem}) EXPECT_TRUE(DeleteObject(h));
}

TEST_F(BitmapTest, RejectsBadSizes) {
  EXPECT_TRUE(IsNull(CreateBitmap(0, 5, 1, 1, nullptr)));
  EXPECT_TRUE(IsNull(CreateBitmap(5, -1, 1, 1, nullptr)));
  EXPECT_TRUE(IsNull(CreateBitmap(5, 5, 1, 8, nullptr)));
  // 32767 x 32767 pixels of 4 bytes are 4,294,705,156 bytes, which just fits 32 unsigned bits but
  // overflows a signed 32-bit size.
  EXPECT_TRUE(IsNull(CreateBitmap(32767, 32767, 1, 32, nullptr)));  // 4 GB
}

TEST_F(BitmapTest, ColourBitsAreBlueGreenRedZero) {
  HBITMAP colour = CreateCompatibleBitmap(dc_, 2, 1);
  // The first pixel has blue 0x10, green 0x20 and red 0x30, which At reports as 0x302010 with red
  // on top. The second has only blue set, hence 0x0000FF.
  const uint8_t px[8] = {0x10, 0x20, 0x30, 0x00, 0xFF, 0x00, 0x00, 0x00};
  SetBitmapBits(colour, 8, px);
  HDC mem = CreateCompatibleDC(dc_);
  SelectObject(mem, colour);
  BitBlt(dc_, 0, 0, 2, 1, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(At(0, 0), 0x302010u);
  EXPECT_EQ(At(1, 0), 0x0000FFu);
  uint8_t back[8];
  GetBitmapBits(colour, 8, back);
  EXPECT_EQ(std::memcmp(back, px, 8), 0);
  DeleteDC(mem);
  DeleteObject(colour);
}

TEST_F(BitmapTest, StockObjectsAreNeverDeleted) {
  for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
                SYSTEM_FONT, ANSI_VAR_FONT}) {
    HGDIOBJ h = GetStockObject(i);
    ASSERT_FALSE(IsNull(h)) << i;
    // Deleting a stock object reports success but does nothing: the same index keeps giving the
    // same handle, and the brush fill below still works.
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetStockObject(i), h);
  }
  LOGPEN pen;
  ASSERT_EQ(GetObject(GetStockObject(WHITE_PEN), sizeof pen, &pen), static_cast<int>(sizeof pen));
  EXPECT_EQ(pen.lopnColor, RGB(255, 255, 255));
  LOGFONT font;
  ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font), static_cast<int>(sizeof font));
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  // No stock object has index 9, so the lookup gives null.
  EXPECT_TRUE(IsNull(GetStockObject(9)));
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dc_, &r, FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH))), 1);
  EXPECT_EQ(At(0, 0), 0xC0C0C0u);
}

TEST_F(BitmapTest, ABitmapLivesInOneContextAndIsFreedWhenLetGo) {
  HBITMAP b = CreateBitmap(8, 8, 1, 1, nullptr);
  HDC one = CreateCompatibleDC(dc_), two = CreateCompatibleDC(dc_);
  // SelectObject returns the bitmap it replaces. The handle is kept because selecting it back is
  // how b is released later.
  HBITMAP first = SelectObject(one, b);
  EXPECT_FALSE(IsNull(first));  // the context's default bitmap
  // Context one still holds b, so a second context is refused and keeps its own bitmap.
  EXPECT_TRUE(IsNull(SelectObject(two, b)));
  EXPECT_TRUE(IsNull(SelectObject(dc_, b))) << "only memory contexts take bitmaps";
  EXPECT_TRUE(DeleteObject(b));  // deferred while selected
  BITMAP bm;
  EXPECT_NE(GetObject(ToGdiObject(b), sizeof bm, &bm), 0);
  // Putting the default bitmap back releases b, and the deletion asked for earlier takes effect
  // now.
  SelectObject(one, first);
  EXPECT_EQ(GetObject(ToGdiObject(b), sizeof bm, &bm), 0) << "gone once deselected";
  DeleteDC(one);
  DeleteDC(two);
}

// Drawing on a monochrome bitmap: pens and text become black or white bits.
TEST_F(BitmapTest, DrawingOnAMonochromeBitmap) {
  // 32 pixels make rows of 4 bytes, so row 1 starts at byte 4 of the 16 read back.
  HBITMAP b = CreateBitmap(32, 4, 1, 1, nullptr);
  HDC mem = CreateCompatibleDC(dc_);
  SelectObject(mem, b);
  PatBlt(mem, 0, 0, 32, 4, WHITENESS);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));  // dark: black on a monochrome target
  SelectObject(mem, red);
  MoveTo(mem, 4, 1);
  // LineTo leaves out its end point: the line covers pixels 4 to 19, and 20 stays white.
  LineTo(mem, 20, 1);
  uint8_t bits[16];
  GetBitmapBits(b, sizeof bits, bits);
  EXPECT_EQ(bits[4], 0xF0);  // row 1: pixels 4..7 black
  EXPECT_EQ(bits[5], 0x00);
  EXPECT_EQ(bits[6], 0x0F);  // 16..19 black, 20 on white
  EXPECT_EQ(bits[0], 0xFF);
  // R2_NOT inverts what is already there and ignores the pen's colour, so the same line drawn
  // again turns the black pixels white.
  SetROP2(mem, R2_NOT);
  MoveTo(mem, 4, 1);
  LineTo(mem, 20, 1);
  GetBitmapBits(b, sizeof bits, bits);
  EXPECT_EQ(bits[4], 0xFF);
  // Another pen is selected first so that the red one is no longer in use when it is deleted.
  SelectObject(mem, FromGdiObject<HPEN>(GetStockObject(BLACK_PEN)));
  DeleteObject(red);
  DeleteDC(mem);
  DeleteObject(b);
}

TEST_F(BitmapTest, WindowContextsAreNotDeletedWithDeleteDC) {
  // DeleteDC refuses a window's context and leaves it working, as the fill that follows shows.
  EXPECT_FALSE(DeleteDC(dc_));
  RECT r{0, 0, 2, 2};
  EXPECT_EQ(FillRect(dc_, &r, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
}

TEST_F(BitmapTest, InformationContextReportsTheDisplay) {
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_FALSE(IsNull(ic));
  EXPECT_GT(GetDeviceCaps(ic, HORZRES), 0);
  EXPECT_GT(GetDeviceCaps(ic, VERTRES), 0);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSX));
  EXPECT_GE(GetDeviceCaps(ic, LOGPIXELSY), 48);
  EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(ic, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(ic, RASTERCAPS) & RC_BANDING, 0);
  EXPECT_TRUE(GetDeviceCaps(ic, RASTERCAPS) & RC_STRETCHBLT);
  RECT r{0, 0, 4, 4};
  // An information context answers queries but has nothing to draw on, so the fill reports 0.
  EXPECT_EQ(FillRect(ic, &r, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_TRUE(DeleteDC(ic));
  EXPECT_TRUE(IsNull(CreateIC("NOSUCH", "x", "LPT1:", nullptr)));
}

TEST_F(BitmapTest, RegisteredDriverAnswersCreateIC) {
  DeviceDriver driver;
  // Returning false says that the driver does not know the device, and CreateIC then gives null,
  // as for "Other" below.
  driver.queryCaps = [](const std::string& device, const std::string&, const void*, DeviceCaps& caps) {
    if (device != "Laser") return false;
    caps.technology = DT_RASPRINTER;
    caps.horzRes = 2400;
    caps.vertRes = 3175;
    caps.logPixelsX = caps.logPixelsY = 300;
    // Adds banding to the raster capabilities already set in caps instead of replacing them.
    caps.rasterCaps |= RC_BANDING;
    return true;
  };
  RegisterDeviceDriver("TESTDRV", driver);
  // Driver names match without regard to case: "testdrv" finds "TESTDRV".
  HDC ic = CreateIC("testdrv", "Laser", "LPT1:", nullptr);
  ASSERT_FALSE(IsNull(ic));
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 2400);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSX), 300);
  // The driver sets no size in millimetres; it follows from the pixels: 2400 / 300 is 8 inches,
  // times 25.4 is 203.2, cut to 203.
  EXPECT_EQ(GetDeviceCaps(ic, HORZSIZE), 203);
  EXPECT_TRUE(GetDeviceCaps(ic, RASTERCAPS) & RC_BANDING);
  EXPECT_TRUE(IsNull(CreateIC("TESTDRV", "Other", "LPT1:", nullptr)));
  DeleteDC(ic);
  // CreateDC: the driver's surface context, ended with DeleteDC and its hook.
  static QImage page(100, 50, QImage::Format_RGB32);
  // Both are static, so the lambdas can use them without capturing and they stay valid for as long
  // as the driver is registered.
  static int pagesDone = 0;
  driver.createDC = [](const std::string&, const std::string&, const void*) {
    HDC dc = CreateSurfaceDC(&page, QPoint(0, 0), QRegion(page.rect()), {});
    // The hook runs when the context is deleted, so pagesDone rises to 1 at DeleteDC and not
    // before.
    SetSurfaceDeleteHook(dc, [] { ++pagesDone; });
    return dc;
  };
  // Registered again under the same name, now that createDC is filled in, so that CreateDC finds
  // it.
  RegisterDeviceDriver("TESTDRV", driver);
  HDC printer = CreateDC("TESTDRV", "Laser", "LPT1:", nullptr);
  ASSERT_FALSE(IsNull(printer));
  EXPECT_EQ(SurfaceTarget(printer), &page);
  EXPECT_TRUE(DeleteDC(printer));
  EXPECT_EQ(pagesDone, 1);
  // Takes the name out of the shared registry, so CreateIC fails for it again and later tests do
  // not meet this driver.
  UnregisterDeviceDriver("TESTDRV");
  EXPECT_TRUE(IsNull(CreateIC("TESTDRV", "Laser", "LPT1:", nullptr)));
}

}  // namespace
}  // namespace tessaly::test
