// Mapping modes on a context, and the state SaveDC/RestoreDC keep.
#include "platform/gdi/drawing.h"
#include "platform/gdi/text.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace tessaly::test {
namespace {

// Checks that coordinate conversions, painting and saved state on a context agree with one
// another. The parameterised tests install one mapping through Apply, then compare the conversions
// with painted pixels or with their own inverse. The remaining tests start from the fixture's
// fresh context and check what the setters return, what the save stack brings back and how the
// current position is reported.
struct MapSetup {
  int wox, woy, wex, wey, vox, voy, vex, vey;
};

class ContextMappingTest : public SurfaceTest, public testing::WithParamInterface<MapSetup> {
protected:
  void Apply() {
    const MapSetup& s = GetParam();
    // The mode has to come first: under MM_TEXT the extent calls are refused and the setup would
    // have no effect.
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowOrg(dc_, s.wox, s.woy);
    SetWindowExt(dc_, s.wex, s.wey);
    SetViewportOrg(dc_, s.vox, s.voy);
    SetViewportExt(dc_, s.vex, s.vey);
  }
};

// A device pixel is filled exactly when one of the logical pixels DPtoLP
// says it shows lies in the filled rectangle (drawing and hit-testing agree),
// and the filled area starts where LPtoDP puts the rectangle's corner.
TEST_P(ContextMappingTest, DrawingAndConversionsAgree) {
  Apply();
  const RECT logical{101, 57, 433, 391};
  POINT corner{logical.left, logical.top};
  ASSERT_TRUE(LPtoDP(dc_, &corner, 1));
  FillRect(dc_, &logical, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Both coordinates of each point are set to d, so one lambda serves columns and rows. At 25 %,
  // device pixel 25 shows the half-open span 100 to 104, which contains the rectangle's left edge
  // 101 and is therefore filled; pixel 24 ends at 100 and stays white.
  auto shows = [&](int d, bool horizontal) {  // logical span shown at device pixel d
    POINT a{static_cast<int16_t>(d), static_cast<int16_t>(d)}, b{static_cast<int16_t>(d + 1), static_cast<int16_t>(d + 1)};
    DPtoLP(dc_, &a, 1);
    DPtoLP(dc_, &b, 1);
    int first = horizontal ? a.x : a.y, next = horizontal ? b.x : b.y;
    // When the mapping enlarges, neighbouring device pixels can show the same logical one. At 200
    // %, pixels 2 and 3 both convert to 1, and without the minimum length of one the span of pixel
    // 2 would be empty and never hit.
    return std::pair<int, int>(first, std::max(first + 1, next));
  };
  int filled = 0;
  for (int y = 0; y < kHeight; ++y) {
    auto [y0, y1] = shows(y, false);
    bool rowHit = y0 < logical.bottom && y1 > logical.top;
    for (int x = 0; x < kWidth; ++x) {
      auto [x0, x1] = shows(x, true);
      bool hit = rowHit && x0 < logical.right && x1 > logical.left;
      ASSERT_EQ(Ink(x, y), hit) << x << "," << y;
      filled += hit;
    }
  }
  // Rules out a match on an entirely white image, where a rectangle mapped off the surface would
  // pass the comparison above.
  EXPECT_GT(filled, 0);
  EXPECT_TRUE(Ink(corner.x, corner.y));
  EXPECT_FALSE(Ink(corner.x - 1, corner.y));
  EXPECT_FALSE(Ink(corner.x, corner.y - 1));
}

TEST_P(ContextMappingTest, PointsSurviveTheRoundTrip) {
  Apply();
  const MapSetup& s = GetParam();
  for (int16_t v = -30; v < 600; v += 7) {
    POINT p{v, static_cast<int16_t>(v / 2)};
    POINT q = p;
    LPtoDP(dc_, &q, 1);
    DPtoLP(dc_, &q, 1);
    // Enlarging loses nothing, while shrinking may lose up to the whole-number ratio. At 33 %, x 5
    // lands on device 1 and comes back as 3, a loss of 2 where 3 is allowed.
    if (s.vex >= s.wex) EXPECT_EQ(q.x, p.x);
    else EXPECT_LE(p.x - q.x, s.wex / s.vex);
    POINT r = q;
    LPtoDP(dc_, &r, 1);
    POINT d = p;
    LPtoDP(dc_, &d, 1);
    // The point that comes back may differ from the original, but it must still land on the same
    // device pixel.
    EXPECT_EQ(r, d);
  }
}

// The 1203 by 902 window shrinks by about 3.76, so a device pixel shows three or four logical
// ones, which the whole-number ratios cannot exercise.
INSTANTIATE_TEST_SUITE_P(Extents, ContextMappingTest,
                         testing::Values(MapSetup{0, 0, 1280, 960, 0, 0, 320, 240},    // 25 %
                                         MapSetup{0, 0, 960, 720, 0, 0, 320, 240},     // 33 %
                                         MapSetup{40, 20, 640, 480, 0, 0, 320, 240},   // 50 %, scrolled
                                         MapSetup{0, 0, 1203, 902, 0, 0, 320, 240},    // fit width
                                         MapSetup{0, 0, 160, 120, 0, 0, 320, 240},     // 200 %
                                         MapSetup{-3, 5, 213, 160, 2, 1, 320, 240}));  // 150 %, odd origins

TEST_F(SurfaceTest, ExtentsOnlyInAnisotropicModeAndNeverZero) {
  EXPECT_EQ(SetWindowExt(dc_, 10, 10), 0u);
  EXPECT_EQ(SetMapMode(dc_, MM_ANISOTROPIC), MM_TEXT);
  EXPECT_EQ(SetWindowExt(dc_, 10, 20), static_cast<uint32_t>(MAKELONG(1, 1)));
  // A zero extent is refused as a whole: the valid 5 is dropped too, and 10 by 20 stays in force.
  EXPECT_EQ(SetWindowExt(dc_, 0, 5), 0u);
  EXPECT_EQ(GetWindowExt(dc_), static_cast<uint32_t>(MAKELONG(10, 20)));
  EXPECT_EQ(SetMapMode(dc_, 3), 0);  // unsupported modes are refused
  EXPECT_EQ(GetMapMode(dc_), MM_ANISOTROPIC);
}

TEST_F(SurfaceTest, RestoreDCBringsBackEveryStateItem) {
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HFONT font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const int level = SaveDC(dc_);
  EXPECT_EQ(level, 1);
  SelectObject(dc_, red);
  SelectObject(dc_, blue);
  SelectObject(dc_, font);
  SetROP2(dc_, R2_NOTXORPEN);
  SetTextColor(dc_, RGB(1, 2, 3));
  SetBkColor(dc_, RGB(4, 5, 6));
  SetBkMode(dc_, TRANSPARENT);
  SetTextCharacterExtra(dc_, 7);
  SetStretchBltMode(dc_, COLORONCOLOR);
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExt(dc_, 400, 400);
  SetViewportExt(dc_, 100, 100);
  IntersectClipRect(dc_, 0, 0, 40, 40);
  EXPECT_EQ(SaveDC(dc_), 2);
  SetROP2(dc_, R2_NOT);
  ASSERT_TRUE(RestoreDC(dc_, -1));
  EXPECT_EQ(GetROP2(dc_), R2_NOTXORPEN);
  // A positive argument names a saved level, here the state before any selection; restoring it
  // leaves the stack empty.
  ASSERT_TRUE(RestoreDC(dc_, level));
  EXPECT_EQ(GetROP2(dc_), R2_COPYPEN);
  EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc_), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
  EXPECT_EQ(GetTextCharacterExtra(dc_), 0);
  EXPECT_EQ(GetStretchBltMode(dc_), BLACKONWHITE);
  EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
  EXPECT_FALSE(RestoreDC(dc_, -1)) << "nothing saved any more";
  // The objects came back out: selecting the defaults again returns them.
  EXPECT_EQ(SelectObject(dc_, red), FromGdiObject<HPEN>(GetStockObject(BLACK_PEN)));
  SelectObject(dc_, FromGdiObject<HPEN>(GetStockObject(BLACK_PEN)));
  // And the clip is gone: a fill reaches beyond the old 10 x 10 device clip.
  RECT all{0, 0, 100, 100};
  FillRect(dc_, &all, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(Ink(99, 99));
  for (HGDIOBJ h : {ToGdiObject(red), ToGdiObject(blue), ToGdiObject(font)}) EXPECT_TRUE(DeleteObject(h));
}

TEST_F(SurfaceTest, MoveToReturnsThePreviousPosition) {
  MoveTo(dc_, 12, 34);
  // The previous position comes back packed, x in the low word and y in the high word.
  uint32_t old = MoveTo(dc_, 5, 6);
  EXPECT_EQ(LOWORD(old), 12);
  EXPECT_EQ(HIWORD(old), 34);
  POINT p;
  MoveToEx(dc_, 0, 0, &p);
  EXPECT_EQ(p, (POINT{5, 6}));
}

}  // namespace
}  // namespace tessaly::test
