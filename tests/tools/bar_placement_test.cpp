/*
 * Pins down PlanBar(), which turns a detected box or rule, a click and the font heights into a
 * text bar, a font height and a point size. ClosedBox() builds most requests, and each test varies
 * the size, the current height or the kind to reach another outcome.
 */
#include "tools/bar_placement.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

constexpr int16_t L = 300;
constexpr int16_t T = 400;

// 12 points at 200 dpi: 33 pixels.
BarRequest ClosedBox(int16_t width, int16_t height, int16_t currentHeight) {
  BarRequest r;
  r.kind = 2;
  r.detected = RECT{L, T, int16_t(L + width), int16_t(T + height)};
  r.click = POINT{int16_t(L + 20), int16_t(T + 20)};
  r.currentHeight = currentHeight;
  r.defaultHeight = 33;
  r.resolution = 200;
  return r;
}

TEST(BarPlacement, ABoxKeepsACurrentFontBetweenTheDefaultAndTwiceIt) {
  const BarPlan plan = PlanBar(ClosedBox(200, 60, 40));
  EXPECT_TRUE(plan.boxUsed);
  EXPECT_FALSE(plan.checkBox);
  EXPECT_FALSE(plan.takeDefaultFace);
  // The box top moves in by 8 and the line is centred with (60 - 40) / 2 = 10, giving T + 18. The
  // bar sits 4 above the line, at T + 14 to T + 54.
  EXPECT_EQ(plan.fontHeight, 40);  // the line spans T + 18 to T + 58
  EXPECT_EQ(plan.bar, (RECT{L + 8, T + 14, L + 8, T + 54}));
  // Half the resolution is added to round: 2980 / 200 gives 14.
  EXPECT_EQ(plan.pointSize, (40 * 72 + 100) / 200);
  EXPECT_EQ(plan.intoView, (RECT{L, T, L + 1, T + 60}));
}

TEST(BarPlacement, AFontOutsideTheRangeGivesTheDefaultHeightAndFace) {
  for (int16_t current : {int16_t(80), int16_t(67), int16_t(32)}) {
    const BarPlan plan = PlanBar(ClosedBox(200, 60, current));
    EXPECT_TRUE(plan.takeDefaultFace) << current;
    EXPECT_EQ(plan.fontHeight, 33) << current;
    // (60 - 33) / 2 = 13 below the shrunk top: the line T + 21 .. T + 54.
    EXPECT_EQ(plan.bar, (RECT{L + 8, T + 17, L + 8, T + 50})) << current;
  }
  // Both ends of the range, 33 and twice 33, still keep the current face.
  for (int16_t current : {int16_t(33), int16_t(66)}) EXPECT_FALSE(PlanBar(ClosedBox(200, 60, current)).takeDefaultFace);
}

TEST(BarPlacement, ABoxNoHigherThanTheFontTakesItsShrunkHeight) {
  const BarPlan plan = PlanBar(ClosedBox(300, 40, 50));
  // The box loses 8 at the top and 8 at the bottom, so the line fills T + 8 to T + 32.
  EXPECT_EQ(plan.fontHeight, 40 - 16);
  EXPECT_EQ(plan.bar, (RECT{L + 8, T + 32 - 4 - 24, L + 8, T + 32 - 4}));
}

TEST(BarPlacement, SmallClosedBoxesAreCheckBoxesFilledToTheirHeight) {
  for (auto [w, h] : {std::pair{30, 30}, std::pair{25, 70}, std::pair{70, 25}}) {
    const BarPlan plan = PlanBar(ClosedBox(int16_t(w), int16_t(h), 50));
    EXPECT_TRUE(plan.checkBox) << w << "x" << h;
    EXPECT_EQ(plan.fontHeight, h);
    // Check boxes have no inset of 8: a height of 30 gives T - 4 to T + 26 at the left edge
    // itself.
    EXPECT_EQ(plan.bar, (RECT{L, int16_t(T + h - 4 - h), L, int16_t(T + h - 4)}));
  }
  // One pixel wider than the 70 accepted above.
  EXPECT_FALSE(PlanBar(ClosedBox(71, 30, 50)).checkBox);
}

TEST(BarPlacement, BoxesUnder25PixelsOrMeetingAFieldAreNotUsed) {
  for (BarRequest r : {ClosedBox(200, 24, 40), ClosedBox(24, 200, 40)}) {
    const BarPlan plan = PlanBar(r);
    EXPECT_FALSE(plan.boxUsed);
    EXPECT_EQ(plan.bar, (RECT{L + 20, T + 20 - 40, L + 20, T + 20}));  // ends at the click
    EXPECT_EQ(plan.fontHeight, 40);
  }
  // The same box is used in the first test, so the field alone rules it out here.
  BarRequest meets = ClosedBox(200, 60, 40);
  meets.meetsField = true;
  EXPECT_FALSE(PlanBar(meets).boxUsed);
  BarRequest none = ClosedBox(200, 60, 40);
  none.kind = 0;
  EXPECT_FALSE(PlanBar(none).boxUsed);
}

TEST(BarPlacement, ARuleIsNeverACheckBoxAndGivesItsHeight) {
  BarRequest r;
  r.kind = 1;
  r.detected = RECT{99, 150, 302, 200};  // a rule at row 200, no label
  r.click = POINT{250, 180};
  r.currentHeight = 40;
  r.defaultHeight = 50;
  r.resolution = 300;
  const BarPlan plan = PlanBar(r);
  EXPECT_TRUE(plan.boxUsed);
  EXPECT_FALSE(plan.checkBox);
  EXPECT_EQ(plan.fontHeight, 50);
  EXPECT_EQ(plan.pointSize, 12);
  // The bar ends 4 above the rule at row 200 and reaches 50 up, from 196 to 146.
  EXPECT_EQ(plan.bar, (RECT{99, 146, 99, 196}));
  r.detected = RECT{99, 170, 150, 200};  // a short rule of 30 rows is no check box either
  EXPECT_FALSE(PlanBar(r).checkBox);
}

}  // namespace
}  // namespace tessaly
