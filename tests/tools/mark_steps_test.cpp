/*
 * Pins down the arithmetic for moving the input mark and scrolling the view, using plain numbers
 * and no window. The scale argument counts page pixels per 100 client pixels, so at 200 a client
 * row covers two page rows.
 */
#include "tools/mark_steps.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(MarkSteps, ArrowStepsAreOnePixelOrAFontHeight) {
  EXPECT_EQ(HorizontalArrowStep(24, false), 1);
  EXPECT_EQ(HorizontalArrowStep(24, true), 24);
  EXPECT_EQ(VerticalArrowStep(24, false), 1);
  EXPECT_EQ(VerticalArrowStep(24, true), 26);
  EXPECT_EQ(ClientHeightOf(50, 200), 25);
}

TEST(MarkSteps, AFieldMayTouchButNotCrossThePageEdges) {
  const SIZE page{1000, 1200};
  EXPECT_TRUE(RectWithinPage(RECT{0, 0, 1000, 1200}, page));
  EXPECT_FALSE(RectWithinPage(RECT{-1, 0, 10, 10}, page));
  EXPECT_FALSE(RectWithinPage(RECT{0, -1, 10, 10}, page));
  EXPECT_FALSE(RectWithinPage(RECT{990, 0, 1001, 10}, page));
  EXPECT_FALSE(RectWithinPage(RECT{0, 1190, 10, 1201}, page));
}

// Half a view down (800 rows at 200: 400 client rows = 800 page rows), never
// past where the view ends at the page's bottom, never upwards.
TEST(MarkSteps, EnterScrollsHalfAViewNeverPastThePageBottom) {
  EXPECT_EQ(HalfViewDown(0, 801, 200, 3300), 800);
  // 1500 + 800 would pass the last start, 3300 - 1602 = 1698, so the result is cut to that. A view
  // already beyond it, at 1700, stays put.
  EXPECT_EQ(HalfViewDown(1500, 801, 200, 3300), 3300 - 1602);
  EXPECT_EQ(HalfViewDown(1700, 801, 200, 3300), 1700);
}

TEST(MarkSteps, ArrowScrollsAreOneViewHeightWithinThePage) {
  EXPECT_EQ(ViewHeightDown(0, 500, 200, 3300), 1000);
  // 500 client rows cover 1000 page rows, so the last start is 2300.
  EXPECT_EQ(ViewHeightDown(2000, 500, 200, 3300), 2300);
  EXPECT_EQ(ViewHeightUp(1500, 500, 200), 500);
  EXPECT_EQ(ViewHeightUp(600, 500, 200), 0);
}

}  // namespace
}  // namespace tessaly
