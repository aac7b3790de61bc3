/*
 * Checks the small page miniature and the frame drawn over it to mark the part of the page in
 * view. OverviewLayout turns a page size and a client size into the geometry that the other calls
 * take. BuildMiniatureRows shrinks the page bits to it, and PlaceFrame turns a view state into a
 * frame, correcting that state when the frame would leave the miniature. ClampFrame, CentreFrameOn
 * and ScrollForFrame go the other way, from a moved frame back to a scroll origin. Most expected
 * numbers come from one page of 850 x 1100 at scale 14.
 */
#include "view/page_overview.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/page_image.h"

namespace tessaly {
namespace {

constexpr SIZE kOverviewClient{82, 82};  // the 84 x 84 window less its border

// A white page of width x height with the given ink pixels.
struct Page {
  // Members are initialised in declaration order and bits is sized from stride, so stride must
  // stay declared before it.
  int32_t width, height, stride;
  std::vector<uint8_t> bits;
  Page(int32_t w, int32_t h) : width(w), height(h), stride(MonochromeStride(w)), bits(size_t(stride) * h, 0xFF) {}
  // A set bit is white and the leftmost pixel is the top bit of its byte, so inking clears a bit:
  // x = 10 clears 0x20 in byte 1. There is no range check, so x and y must lie on the page.
  void ink(int32_t x, int32_t y) { bits[size_t(y) * stride + x / 8] &= uint8_t(~(0x80 >> (x % 8))); }
  PageView view() const { return PageView{bits.data(), stride, width, height}; }
};

// Reads a pixel in the bit order Page::ink writes. The stride comes from g, so rows must have been
// built with the same geometry.
bool MiniInk(const std::vector<uint8_t>& rows, const OverviewGeometry& g, int32_t x, int32_t y) {
  const int32_t stride = MonochromeStride(g.miniWidth);
  return !((rows[size_t(y) * stride + x / 8] >> (7 - x % 8)) & 1);
}

TEST(OverviewLayout, LetterAtHundredDpiInTheStandardOverview) {
  const OverviewGeometry g = OverviewLayout(SIZE{850, 1100}, kOverviewClient);
  EXPECT_EQ(g.scale, 14);  // max(850 / 75, 1100 / 75) = max(11, 14)
  // 850 / 14 = 60 and 1100 / 14 = 78 in whole numbers. The margins centre that in the client: (82
  // - 60) / 2 = 11 and (82 - 78) / 2 = 2.
  EXPECT_EQ(g.miniWidth, 60);
  EXPECT_EQ(g.miniHeight, 78);
  EXPECT_EQ(g.miniLeft, 11);
  EXPECT_EQ(g.miniTop, 2);
}

TEST(OverviewLayout, APageThatFitsTheOverviewHasNoMiniature) {
  // 74 / 75 is 0 in whole numbers and 75 / 75 is 1, so one side reaching 75 is enough for a
  // miniature.
  EXPECT_FALSE(OverviewLayout(SIZE{74, 74}, kOverviewClient).hasMiniature());
  EXPECT_TRUE(OverviewLayout(SIZE{75, 10}, kOverviewClient).hasMiniature());
  EXPECT_FALSE(OverviewLayout(SIZE{0, 0}, kOverviewClient).hasMiniature());
  EXPECT_FALSE(OverviewLayout(SIZE{3000, 3000}, SIZE{6, 6}).hasMiniature());
  const OverviewGeometry letter300 = OverviewLayout(SIZE{2550, 3300}, kOverviewClient);
  // 3300 / 75 = 44 beats 2550 / 75 = 34, and dividing both sides by 44 gives 57 x 75.
  EXPECT_EQ(letter300.scale, 44);
  EXPECT_EQ(letter300.miniWidth, 57);
  EXPECT_EQ(letter300.miniHeight, 75);
}

TEST(BuildMiniatureRows, AOnePixelLineOnAnyRowOrColumnStaysVisible) {
  Page page(850, 1100);
  for (int32_t x = 0; x < 850; ++x) page.ink(x, 5);     // a rule on row 5 of block row 0
  for (int32_t y = 0; y < 1100; ++y) page.ink(849, y);  // the last column
  page.ink(423, 1099);                                  // one dot in the last row
  const OverviewGeometry g = OverviewLayout(SIZE{850, 1100}, kOverviewClient);
  const std::vector<uint8_t> rows = BuildMiniatureRows(page.view(), g);
  ASSERT_EQ(rows.size(), size_t(MonochromeStride(60)) * 78);
  for (int32_t x = 0; x < 60; ++x) EXPECT_TRUE(MiniInk(rows, g, x, 0)) << x;
  for (int32_t y = 0; y < 78; ++y) EXPECT_TRUE(MiniInk(rows, g, 59, y)) << y;
  // 423 x 60 / 850 = 29, the block of page columns 410 to 424. Sampling one pixel per block could
  // miss this dot, so the whole block has to count.
  EXPECT_TRUE(MiniInk(rows, g, 423 * 60 / 850, 77));
  EXPECT_FALSE(MiniInk(rows, g, 10, 10));
  // Padding bits past the miniature's width are white.
  EXPECT_EQ(rows[7] & 0x0F, 0x0F);
}

// Compares the result with a slow search of each block. The block edges are my x height /
// miniHeight, so one block ends where the next begins and no page pixel is left out, even when the
// division has a remainder. The long thin sizes give the two axes very different block counts.
TEST(BuildMiniatureRows, EachMiniaturePixelIsInkWhenItsBlockHoldsInk) {
  std::mt19937 random(15);
  for (SIZE size : {SIZE{850, 1100}, SIZE{2550, 3300}, SIZE{1001, 77}, SIZE{77, 999}}) {
    Page page(size.cx, size.cy);
    std::uniform_int_distribution<int32_t> x(0, size.cx - 1), y(0, size.cy - 1);
    for (int i = 0; i < 300; ++i) page.ink(x(random), y(random));
    const OverviewGeometry g = OverviewLayout(size, kOverviewClient);
    ASSERT_TRUE(g.hasMiniature());
    const std::vector<uint8_t> rows = BuildMiniatureRows(page.view(), g);
    for (int32_t my = 0; my < g.miniHeight; ++my)
      for (int32_t mx = 0; mx < g.miniWidth; ++mx) {
        bool ink = false;
        for (int32_t py = my * size.cy / g.miniHeight; py < (my + 1) * size.cy / g.miniHeight && !ink; ++py)
          for (int32_t px = mx * size.cx / g.miniWidth; px < (mx + 1) * size.cx / g.miniWidth && !ink; ++px)
            ink = page.view().isInk(px, py);
        ASSERT_EQ(MiniInk(rows, g, mx, my), ink) << size.cx << "x" << size.cy << " at " << mx << "," << my;
      }
  }
}

// The result is kept in a variable that can change, because PlaceFrame may write a corrected
// scroll origin into it.
ViewState Viewing(int16_t zoom, int16_t zoomIndex, int16_t scrollX, int16_t scrollY) {
  ViewState v;
  v.zoomScale = zoom;
  v.zoomIndex = zoomIndex;
  v.scrollX = scrollX;
  v.scrollY = scrollY;
  return v;
}

TEST(PlaceFrame, FullPageFramesTheWholeMiniature) {
  const OverviewGeometry g = OverviewLayout(SIZE{850, 1100}, kOverviewClient);
  ViewState v = Viewing(150, kZoomFullPage, 0, 0);
  // The full page choice decides here, not the scale: worked out from 150, the frame would be only
  // about 42 pixels high instead of 78.
  const RECT frame = PlaceFrame(v, SIZE{600, 400}, g, kOverviewClient);
  EXPECT_EQ(frame, (RECT{11, 2, 71, 80}));
}

TEST(PlaceFrame, TheFrameFollowsScaleAndScroll) {
  const OverviewGeometry g = OverviewLayout(SIZE{850, 1100}, kOverviewClient);
  ViewState v = Viewing(100, 7, 140, 280);
  const RECT frame = PlaceFrame(v, SIZE{419, 299}, g, kOverviewClient);
  // left 140/14 = 10, top 20; right 420 x 100/100/14 + 10 = 40, bottom 300/14 + 20 = 41
  EXPECT_EQ(frame, (RECT{21, 22, 51, 43}));
  // The frame ends at 51 and 43, inside the miniature's 71 and 80, so the scroll origin is left
  // alone.
  EXPECT_EQ(v.scrollX, 140);
  EXPECT_EQ(v.scrollY, 280);
}

TEST(PlaceFrame, AFrameBeyondTheMiniatureBringsTheScrollOriginBack) {
  const OverviewGeometry g = OverviewLayout(SIZE{850, 1100}, kOverviewClient);
  // Scrolled to the bottom right, then the scale grew to 50 %.
  ViewState v = Viewing(200, 4, 700, 1000);
  const RECT frame = PlaceFrame(v, SIZE{419, 299}, g, kOverviewClient);
  // right = 840/14 + 50 = 110 + 11 > 82 - 11 = 71: pulled back to 71, left 71 - 60 = 11.
  EXPECT_EQ(frame.right, 71);
  EXPECT_EQ(frame.left, 11);
  // The origin follows the corrected frame: left 11 less the margin 11 is 0, so 700 becomes 0.
  // Frame and scroll origin then describe the same place again.
  EXPECT_EQ(v.scrollX, 0);
  // bottom = 600/14 + 71 = 113 + 2 > 80: 80 - 42 = 38 (top), scrollY = 36 x 14.
  EXPECT_EQ(frame.bottom, 80);
  EXPECT_EQ(frame.top, 38);
  EXPECT_EQ(v.scrollY, 36 * 14);
}

TEST(ClampFrame, KeepsTheFrameOverTheMiniature) {
  const OverviewGeometry g = OverviewLayout(SIZE{850, 1100}, kOverviewClient);  // 60 x 78 at (11, 2)
  // The frame is moved, not cut, so its 20 x 20 size survives: 5 goes up to 11 and takes the right
  // edge from 25 to 31.
  EXPECT_EQ(ClampFrame(RECT{5, 0, 25, 20}, g), (RECT{11, 2, 31, 22}));
  EXPECT_EQ(ClampFrame(RECT{60, 70, 80, 90}, g), (RECT{51, 60, 71, 80}));
  EXPECT_EQ(ClampFrame(RECT{20, 20, 40, 40}, g), (RECT{20, 20, 40, 40}));
}

TEST(CentreFrameOn, MovesTheCentreToThePoint) {
  // The frame is 20 x 10, so the corner lies 10 left of the point and 5 above it.
  EXPECT_EQ(CentreFrameOn(RECT{10, 10, 30, 20}, POINT{50, 60}), (RECT{40, 55, 60, 65}));
}

TEST(ScrollForFrame, ScalesTheFramesPlaceBackAndStaysInsideThePage) {
  const OverviewGeometry g = OverviewLayout(SIZE{850, 1100}, kOverviewClient);
  const ViewState v = Viewing(100, 7, 0, 0);
  // Undoes PlaceFrame by taking off the margin and multiplying by the scale: (21 - 11) x 14 = 140
  // and (22 - 2) x 14 = 280.
  EXPECT_EQ(ScrollForFrame(RECT{21, 22, 51, 43}, g, SIZE{850, 1100}, SIZE{419, 299}, v), (POINT{140, 280}));
  // Dragged to the far corner: (59 - 2) x 14 = 798, within 1100 - 299.
  EXPECT_EQ(ScrollForFrame(RECT{41, 59, 71, 80}, g, SIZE{850, 1100}, SIZE{419, 299}, v), (POINT{420, 798}));
  // Past the end of the page: held at the page's end less what the view shows.
  EXPECT_EQ(ScrollForFrame(RECT{41, 70, 71, 91}, g, SIZE{850, 1100}, SIZE{419, 299}, v), (POINT{420, 801}));
  // A view wider than the page (fit width leaves it the page + 2) stays at 0.
  EXPECT_EQ(ScrollForFrame(RECT{11, 40, 71, 60}, g, SIZE{850, 1100}, SIZE{852, 299}, v), (POINT{0, 532}));
}

}  // namespace
}  // namespace tessaly
