// Exclusive-or marks erase themselves when drawn a second time.
#include <functional>

#include "platform/gdi/drawing.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace tessaly::test {
namespace {

// A background with every kind of pixel under the marks: white, black, a colour.
void PaintBackground(HDC dc) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT band{0, 100, 320, 140};
  FillRect(dc, &band, red);
  RECT black{150, 0, 170, 240};
  // The black stripe goes on last, so where the two cross (x 150 to 169, y 100 to 139) the pixels
  // are black, not red. The stock brush belongs to the system and is not deleted, unlike the red
  // one.
  FillRect(dc, &black, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteObject(red);
}

struct Mark {
  const char* name;
  std::function<void(HDC)> draw;
};

// Draws a hollow rectangle and leaves the DC as it was: SaveDC and RestoreDC bracket the mapping,
// pen, brush and ROP2 changes, so the second call starts from the same state as the first.
void Frame(HDC dc, int style, int rop2, bool anisotropic) {
  SaveDC(dc);
  if (anisotropic) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, 40, 10);
    SetWindowExt(dc, 1200, 900);
    // The extents count only in a scalable mode, hence SetMapMode first. One pixel is 1200 / 320 =
    // 3.75 units, so the right edge 700 lands at (700 - 40) / 3.75 = 176.
    SetViewportExt(dc, 320, 240);
  }
  HPEN pen = CreatePen(style, 1, RGB(0, 0, 0));
  SelectObject(dc, pen);
  SelectObject(dc, FromGdiObject<HBRUSH>(GetStockObject(NULL_BRUSH)));
  SetROP2(dc, rop2);
  Rectangle(dc, 60, 50, 700, 613);
  // Restoring first takes the pen out of the DC; a pen still selected cannot be deleted.
  RestoreDC(dc, -1);
  DeleteObject(pen);
}

const Mark kMarks[] = {
    {"solidInvertFrame", [](HDC dc) { Frame(dc, PS_SOLID, R2_NOT, false); }},
    {"dottedFrame", [](HDC dc) { Frame(dc, PS_DOT, R2_NOTXORPEN, false); }},
    {"dottedFrameScaled", [](HDC dc) { Frame(dc, PS_DOT, R2_NOTXORPEN, true); }},
    {"inputMarkBlue",
     [](HDC dc) {
       HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
       HPEN old = SelectObject(dc, blue);
       // R2_NOTXORPEN stores NOT (pen XOR pixel), and a second pass undoes it. The blue pen 0000FF
       // turns a red pixel FF0000 into 00FF00, and then 00FF00 back into FF0000.
       int oldRop = SetROP2(dc, R2_NOTXORPEN);
       MoveTo(dc, 20, 30);
       LineTo(dc, 300, 30);
       LineTo(dc, 300, 200);
       LineTo(dc, 20, 200);
       LineTo(dc, 20, 30);
       SetROP2(dc, oldRop);
       SelectObject(dc, old);
       DeleteObject(blue);
     }},
    {"guideLineRedDiagonal",
     [](HDC dc) {
       HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
       HPEN old = SelectObject(dc, red);
       SetROP2(dc, R2_NOTXORPEN);
       MoveTo(dc, 5, 233);
       LineTo(dc, 311, 7);
       SelectObject(dc, old);
       DeleteObject(red);
     }},
    {"filledNotXorBox",
     [](HDC dc) {
       HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 128));
       HBRUSH old = SelectObject(dc, yellow);
       SetROP2(dc, R2_NOTXORPEN);
       Rectangle(dc, 30, 40, 250, 180);
       SelectObject(dc, old);
       DeleteObject(yellow);
     }},
    {"patInvert",
     [](HDC dc) {
       HBRUSH grey = FromGdiObject<HBRUSH>(GetStockObject(GRAY_BRUSH));
       SelectObject(dc, grey);
       // PatBlt takes its raster operation as an argument and ignores ROP2. PATINVERT XORs with
       // the brush: grey 808080 turns white into 7F7F7F, and the next pass gives FFFFFF again.
       PatBlt(dc, 10, 20, 200, 150, PATINVERT);
     }},
    {"dstInvert", [](HDC dc) { PatBlt(dc, 100, 60, 120, 120, DSTINVERT); }},
    {"roundRectNot",
     [](HDC dc) {
       SetROP2(dc, R2_NOT);
       RoundRect(dc, 20, 20, 200, 120, 24, 16);
     }},
};

class XorMarkTest : public SurfaceTest, public testing::WithParamInterface<Mark> {};

TEST_P(XorMarkTest, DrawnTwiceLeavesThePixelsAsBefore) {
  PaintBackground(dc_);
  const QImage before = image_.copy();
  GetParam().draw(dc_);
  // Without this check a mark that draws nothing would pass the final comparison.
  EXPECT_NE(image_, before) << "the mark must show";
  EXPECT_FALSE(drawn_.isEmpty());
  GetParam().draw(dc_);
  EXPECT_EQ(image_, before);
}

INSTANTIATE_TEST_SUITE_P(Marks, XorMarkTest, testing::ValuesIn(kMarks),
                         [](const testing::TestParamInfo<Mark>& info) { return std::string(info.param.name); });

TEST_F(SurfaceTest, SolidInvertFrameTouchesExactlyTheOutline) {
  SelectObject(dc_, FromGdiObject<HBRUSH>(GetStockObject(NULL_BRUSH)));
  SetROP2(dc_, R2_NOT);
  Rectangle(dc_, 10, 20, 30, 25);  // 20 x 5: outline of 2 * 20 + 2 * 3 pixels
  EXPECT_EQ(CountNot(0xFFFFFF), 46);
  EXPECT_TRUE(Ink(10, 20));
  // Right and bottom are exclusive, so the last column is 29 and the last row 24.
  EXPECT_TRUE(Ink(29, 24));
  EXPECT_FALSE(Ink(30, 24));
  EXPECT_FALSE(Ink(15, 22));
}

TEST_F(SurfaceTest, LinesCoverTheirStartPixelInEveryDirection) {
  SetROP2(dc_, R2_NOT);
  MoveTo(dc_, 10, 20);  // a closed outline: right, down, left, up
  LineTo(dc_, 30, 20);
  LineTo(dc_, 30, 25);
  LineTo(dc_, 10, 25);
  LineTo(dc_, 10, 20);
  // Each LineTo leaves out its end point, which the next side draws as its start. A corner drawn
  // twice would be inverted back to white and lower the count of 50.
  EXPECT_EQ(CountNot(0xFFFFFF), 2 * 20 + 2 * 5) << "every pixel of the outline once";
  EXPECT_TRUE(Ink(30, 25)) << "the start of the leftward side";
  EXPECT_TRUE(Ink(10, 25)) << "the start of the upward side";
}

TEST_F(SurfaceTest, DottedPenAlternatesThreeOnThreeOff) {
  HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(dc_, dot);
  // In opaque mode the gaps between the dots would be painted with the background colour.
  SetBkMode(dc_, TRANSPARENT);
  MoveTo(dc_, 0, 5);
  LineTo(dc_, 12, 5);
  const bool expected[12] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
  for (int x = 0; x < 12; ++x) EXPECT_EQ(Ink(x, 5), expected[x]) << x;
  EXPECT_FALSE(Ink(12, 5)) << "the end point is not drawn";
}

}  // namespace
}  // namespace tessaly::test
