// BitBlt and StretchBlt: colours across depths, raster operations, and ink
// kept when a page is shown shrunk.
#include <vector>

#include "platform/base/mono_rows.h"
#include "platform/gdi/drawing.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace tessaly::test {
namespace {

// A monochrome page in the bitmap row layout, drawn with 1-pixel lines.
struct Page {
  int32_t width, height, stride;
  std::vector<uint8_t> bits;
  Page(int32_t w, int32_t h) : width(w), height(h), stride(MonoStride(w)), bits(static_cast<size_t>(stride) * h, 0xFF) {}
  void ink(int32_t x, int32_t y) { SetMonoBit(row(y), x, false); }
  uint8_t* row(int32_t y) { return bits.data() + static_cast<size_t>(y) * stride; }
  bool white(int32_t x, int32_t y) const { return MonoBit(bits.data() + static_cast<size_t>(y) * stride, x); }
};

// Lines one pixel wide at every phase modulo 4 and 3, in both directions.
Page RuledPage() {
  Page p(1201, 901);
  for (int y : {0, 101, 202, 303, 404, 505, 606, 707, 899, 900}) for (int x = 0; x < p.width; ++x) p.ink(x, y);
  for (int x : {0, 151, 302, 453, 604, 755, 906, 1057, 1199, 1200}) for (int y = 0; y < p.height; ++y) p.ink(x, y);
  return p;
}

class ShrinkTest : public SurfaceTest, public testing::WithParamInterface<int> {};

// Every ink pixel of the page shows as ink where the mapping puts it, and
// paper far from ink stays white.
TEST_P(ShrinkTest, OnePixelLinesStayVisible) {
  const int zoom = GetParam();
  Page page = RuledPage();
  ShowPageInBands(dc_, page.bits.data(), page.stride, page.width, page.height, zoom, kWidth, kHeight);
  SaveDC(dc_);
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetViewportExt(dc_, kWidth, kHeight);
  SetWindowExt(dc_, kWidth * zoom / 100, kHeight * zoom / 100);
  int checked = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.white(x, y)) continue;
      POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
      LPtoDP(dc_, &p, 1);
      if (p.x >= kWidth || p.y >= kHeight) continue;
      ASSERT_EQ(At(p.x, p.y), 0x000000u) << "page " << x << "," << y << " zoom " << zoom;
      ++checked;
    }
  }
  RestoreDC(dc_, -1);
  EXPECT_GT(checked, 500);
  EXPECT_EQ(At(10, 10), 0xFFFFFFu);
}

// 25 %, 33 %, 50 %, fit-width-like factors and 1:1.
INSTANTIATE_TEST_SUITE_P(Scales, ShrinkTest, testing::Values(400, 300, 200, 375, 271, 100));

TEST_F(SurfaceTest, MonochromeSourceShowsTextAndBackgroundColours) {
  const uint8_t rows[4] = {0x0F, 0xFF, 0xF0, 0xFF};  // 16 x 2: first 4 black then white; row 2 reversed
  HBITMAP b = CreateBitmap(16, 2, 1, 1, rows);
  HDC mem = CreateCompatibleDC(dc_);
  SelectObject(mem, b);
  SetTextColor(dc_, RGB(255, 0, 0));
  SetBkColor(dc_, RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(dc_, 5, 7, 16, 2, mem, 0, 0, SRCCOPY));
  EXPECT_EQ(At(5, 7), 0xFF0000u);   // 0 bit: text colour
  EXPECT_EQ(At(9, 7), 0x0000FFu);   // 1 bit: background colour
  EXPECT_EQ(At(5, 8), 0x0000FFu);
  EXPECT_EQ(At(9, 8), 0xFF0000u);
  EXPECT_EQ(At(13, 8), 0x0000FFu);
  EXPECT_EQ(At(21, 7), 0xFFFFFFu);  // outside the copy
  DeleteDC(mem);
  DeleteObject(b);
}

TEST_F(SurfaceTest, ColourSourceBecomesWhiteWhereItEqualsTheSourceBackground) {
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  RECT left{0, 0, 8, 4};
  FillRect(dc_, &left, green);  // the window: 8 green then white columns
  SetBkColor(dc_, RGB(255, 255, 255));
  HDC mem = CreateCompatibleDC(dc_);
  HBITMAP mono = CreateBitmap(16, 4, 1, 1, nullptr);
  SelectObject(mem, mono);
  ASSERT_TRUE(BitBlt(mem, 0, 0, 16, 4, dc_, 0, 0, SRCCOPY));
  uint8_t bits[8];
  ASSERT_EQ(GetBitmapBits(mono, sizeof bits, bits), 8);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(bits[r * 2], 0x00) << r;      // green -> 0
    EXPECT_EQ(bits[r * 2 + 1], 0xFF) << r;  // background white -> 1
  }
  DeleteDC(mem);
  DeleteObject(mono);
  DeleteObject(green);
}

// Monochrome to monochrome: AND, merge with a brush, whiteness, shrinking.
TEST_F(SurfaceTest, MonochromeRasterOperations) {
  HDC a = CreateCompatibleDC(dc_), b = CreateCompatibleDC(dc_);
  const uint8_t bandRows[2] = {0xF0, 0xFF};
  const uint8_t floatRows[2] = {0xCC, 0xFF};
  HBITMAP band = CreateBitmap(16, 1, 1, 1, bandRows);
  HBITMAP floating = CreateBitmap(16, 1, 1, 1, floatRows);
  SelectObject(a, band);
  SelectObject(b, floating);
  ASSERT_TRUE(BitBlt(a, 0, 0, 16, 1, b, 0, 0, SRCAND));
  uint8_t out[2];
  GetBitmapBits(band, 2, out);
  EXPECT_EQ(out[0], 0xC0);
  EXPECT_EQ(out[1], 0xFF);

  SelectObject(a, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_TRUE(BitBlt(a, 8, 0, 4, 1, b, 0, 0, MERGECOPY));  // source AND black brush = black
  GetBitmapBits(band, 2, out);
  EXPECT_EQ(out[1], 0x0F);

  ASSERT_TRUE(PatBlt(a, 0, 0, 4, 1, WHITENESS));
  GetBitmapBits(band, 2, out);
  EXPECT_EQ(out[0], 0xF0);

  // ScaleBitmap: a 1-pixel black column survives a shrink by 8.
  const uint8_t wide[4] = {0xFF, 0xEF, 0xFF, 0xFF};  // pixel 11 black
  HBITMAP source = CreateBitmap(32, 1, 1, 1, wide);
  HBITMAP small = CreateBitmap(4, 1, 1, 1, nullptr);
  SelectObject(a, small);
  SelectObject(b, source);
  ASSERT_TRUE(StretchBlt(a, 0, 0, 4, 1, b, 0, 0, 32, 1, SRCCOPY));
  GetBitmapBits(small, 2, out);
  EXPECT_EQ(out[0] & 0xF0, 0xB0);  // white, black, white, white
  DeleteDC(a);
  DeleteDC(b);
  for (HBITMAP h : {band, floating, source, small}) DeleteObject(h);
}

// The stretch mode decides what a shrink keeps: BLACKONWHITE keeps a lone
// black column, WHITEONBLACK a lone white one, COLORONCOLOR samples.
TEST_F(SurfaceTest, StretchModesCombineAsNamed) {
  const uint8_t blackLine[4] = {0xFF, 0xEF, 0xFF, 0xFF};  // 32 x 1, pixel 11 black
  const uint8_t whiteLine[4] = {0x00, 0x10, 0x00, 0x00};  // pixel 11 white
  HDC mem = CreateCompatibleDC(dc_);
  auto shrink = [&](const uint8_t* bits, int mode) {
    HBITMAP b = CreateBitmap(32, 1, 1, 1, bits);
    HBITMAP old = SelectObject(mem, b);
    SetStretchBltMode(dc_, mode);
    StretchBlt(dc_, 0, 0, 4, 1, mem, 0, 0, 32, 1, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(b);
    return At(1, 0);  // the destination pixel of source pixels 8..15
  };
  EXPECT_EQ(shrink(blackLine, BLACKONWHITE), 0x000000u);
  EXPECT_EQ(shrink(blackLine, COLORONCOLOR), 0xFFFFFFu);
  EXPECT_EQ(shrink(whiteLine, WHITEONBLACK), 0xFFFFFFu);
  EXPECT_EQ(shrink(whiteLine, BLACKONWHITE), 0x000000u);
  DeleteDC(mem);
}

// A colour source shrunk with BLACKONWHITE: the darker pixels win bit-wise.
TEST_F(SurfaceTest, ColourSourceShrinks) {
  HDC mem = CreateCompatibleDC(dc_);
  HBITMAP colour = CreateCompatibleBitmap(dc_, 40, 40);
  SelectObject(mem, colour);
  RECT all{0, 0, 40, 40};
  FillRect(mem, &all, FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  SelectObject(mem, blue);
  MoveTo(mem, 0, 21);
  LineTo(mem, 40, 21);
  StretchBlt(dc_, 0, 0, 10, 10, mem, 0, 0, 40, 40, SRCCOPY);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(x, 5), 0x0000FFu) << x;
  EXPECT_EQ(At(3, 4), 0xFFFFFFu);
  SelectObject(mem, FromGdiObject<HPEN>(GetStockObject(BLACK_PEN)));
  DeleteObject(blue);
  DeleteDC(mem);
  DeleteObject(colour);
}

TEST_F(SurfaceTest, SourceInvertTwiceRestores) {
  HDC mem = CreateCompatibleDC(dc_);
  HBITMAP colour = CreateCompatibleBitmap(dc_, 40, 30);
  SelectObject(mem, colour);
  RECT r{0, 0, 40, 30};
  HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
  FillRect(mem, &r, teal);
  const QImage before = image_.copy();
  BitBlt(dc_, 10, 10, 40, 30, mem, 0, 0, SRCINVERT);
  EXPECT_EQ(At(10, 10), 0xFF7F7Fu);
  BitBlt(dc_, 10, 10, 40, 30, mem, 0, 0, SRCINVERT);
  EXPECT_EQ(image_, before);
  DeleteDC(mem);
  DeleteObject(colour);
  DeleteObject(teal);
}

TEST_F(SurfaceTest, BlitIsClippedToTheSurfaceRegion) {
  QImage img(50, 50, QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  QRect reported;
  HDC dc = CreateSurfaceDC(&img, QPoint(10, 10), QRegion(10, 10, 20, 20), [&](const QRect& r) { reported |= r; });
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP black = CreateBitmap(100, 100, 1, 1, nullptr);  // all 0: black
  SelectObject(mem, black);
  BitBlt(dc, -5, -5, 100, 100, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0u);
  EXPECT_EQ(img.pixel(29, 29) & 0xFFFFFF, 0u);
  EXPECT_EQ(img.pixel(30, 30) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(img.pixel(9, 9) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(reported, QRect(10, 10, 20, 20));
  DeleteDC(mem);
  DeleteObject(black);
  DeleteSurfaceDC(dc);
}

}  // namespace
}  // namespace tessaly::test
