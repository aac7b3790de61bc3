#include "panes/ruler_ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace tessaly {
namespace {

constexpr int32_t kCmAt300 = 118;

RulerScale Scale(RulerUnit unit, int32_t zoom, int32_t perUnit, int32_t scroll = 0,
                 RulerAxis axis = RulerAxis::kHorizontal) {
  RulerScale s;
  s.unit = unit;
  s.axis = axis;
  s.zoomScale = zoom;
  s.pixelsPerUnit = perUnit;
  s.scroll = scroll;
  return s;
}

std::map<int32_t, int32_t> LabelsAt(const std::vector<RulerTick>& ticks) {
  std::map<int32_t, int32_t> labels;
  for (const RulerTick& t : ticks)
    if (t.label != kNoLabel) labels[t.label] = t.at;
  return labels;
}

int CountLength(const std::vector<RulerTick>& ticks, TickLength length) {
  return int(std::count_if(ticks.begin(), ticks.end(), [&](const RulerTick& t) { return t.length == length; }));
}

TEST(RulerPixelsPerUnit, InchIsTheLargerResolutionAndCmFollowsTheReferenceDevice) {
  EXPECT_EQ(RulerPixelsPerUnit(RulerUnit::kInch, 300, 300, 300), 300);
  EXPECT_EQ(RulerPixelsPerUnit(RulerUnit::kInch, 200, 400, 300), 400);
  EXPECT_EQ(RulerPixelsPerUnit(RulerUnit::kCm, 300, 300, 300), 118);
  // 600 x 100 / (600 x 254 / 200) = 60000 / 762 = 78
  EXPECT_EQ(RulerPixelsPerUnit(RulerUnit::kCm, 200, 200, 600), 78);
  // No page yet: the reference resolution.
  EXPECT_EQ(RulerPixelsPerUnit(RulerUnit::kInch, 0, 0, 180), 180);
  EXPECT_EQ(RulerPixelsPerUnit(RulerUnit::kCm, 0, 0, 180), 70);  // 18000 / 254
  // A resolution far above the reference one never divides by zero.
  EXPECT_GE(RulerPixelsPerUnit(RulerUnit::kCm, 30000, 30000, 100), 1);
  EXPECT_EQ(RulerPixelsPerUnit(RulerUnit::kInch, 0, 0, 0), 1);
}

TEST(RulerTicks, InchesAtActualSizeOn300DpiLabelEveryInchAtItsPixel) {
  const std::vector<RulerTick> ticks = RulerTicks(Scale(RulerUnit::kInch, 100, 300), 0, 1000);
  const std::map<int32_t, int32_t> labels = LabelsAt(ticks);
  EXPECT_EQ(labels, (std::map<int32_t, int32_t>{{1, 300}, {2, 600}, {3, 900}}));
  // x = 0 itself carries no tick; the half inches are medium, the rest short.
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), (RulerTick{37, TickLength::kShort, kNoLabel}));  // 300 x 100 / 800 = 37
  const auto at = [&](int32_t x) {
    return std::find_if(ticks.begin(), ticks.end(), [&](const RulerTick& t) { return t.at == x; });
  };
  ASSERT_NE(at(150), ticks.end());
  EXPECT_EQ(at(150)->length, TickLength::kMedium);
  ASSERT_NE(at(75), ticks.end());
  EXPECT_EQ(at(75)->length, TickLength::kShort);
  EXPECT_EQ(at(300)->length, TickLength::kLong);
  EXPECT_EQ(CountLength(ticks, TickLength::kLong), 3);
  EXPECT_EQ(ticks.size(), 26u);  // eighths 1..26
}

TEST(RulerTicks, InchesBelowThreePixelsAnInchDropTheEighths) {
  // 300 dpi at zoomScale 12000: 2.5 pixels an inch.
  const std::vector<RulerTick> ticks = RulerTicks(Scale(RulerUnit::kInch, 12000, 300), 0, 500);
  EXPECT_EQ(CountLength(ticks, TickLength::kShort), 0);
  EXPECT_GT(CountLength(ticks, TickLength::kMedium), 0);
  EXPECT_EQ(LabelsAt(ticks).at(1), 2);  // 300 x 8 x 100 / (12000 x 8) = 2.5
}

struct DensityCase {
  int32_t zoom;
  int shortTicks;      // in 0 .. 1000 pixels
  int longTicks;
  std::vector<int32_t> firstLabels;
};

class CmDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(CmDensity, FollowsThePixelsPerCentimetre) {
  const DensityCase& c = GetParam();
  const std::vector<RulerTick> ticks = RulerTicks(Scale(RulerUnit::kCm, c.zoom, kCmAt300), 0, 1000);
  EXPECT_EQ(CountLength(ticks, TickLength::kShort), c.shortTicks);
  EXPECT_EQ(CountLength(ticks, TickLength::kLong), c.longTicks);
  EXPECT_EQ(CountLength(ticks, TickLength::kMedium), 0);
  std::vector<int32_t> labels;
  for (const RulerTick& t : ticks)
    if (t.label != kNoLabel && labels.size() < c.firstLabels.size()) labels.push_back(t.label);
  EXPECT_EQ(labels, c.firstLabels);
}

INSTANTIATE_TEST_SUITE_P(
    At300Dpi, CmDensity,
    ::testing::Values(
        // 25 %: about 29 pixels a centimetre, every millimetre (338 of them),
        // long at every half centimetre (67), each whole one numbered.
        DensityCase{400, 338 - 67, 67, {1, 2, 3}},
        // zoomScale 1000: about 11 pixels a centimetre: half centimetres short,
        // whole ones long and numbered.
        DensityCase{1000, 85, 84, {1, 2, 3}},
        // Under 3 pixels a centimetre: whole centimetres only, the even ones numbered.
        DensityCase{5000, 0, 423, {2, 4, 6}}));

TEST(RulerTicks, DenseCentimetresDownTheSideNumberTheOddOnes) {
  const std::vector<RulerTick> ticks =
      RulerTicks(Scale(RulerUnit::kCm, 5000, kCmAt300, 0, RulerAxis::kVertical), 0, 1000);
  std::vector<int32_t> labels;
  for (const RulerTick& t : ticks)
    if (t.label != kNoLabel && labels.size() < 3) labels.push_back(t.label);
  EXPECT_EQ(labels, (std::vector<int32_t>{1, 3, 5}));
}

TEST(RulerTicks, FollowTheScrollOriginAndGoOnBeyondThePage) {
  // Scrolled by 600 page pixels at 50 %: off = 600 x 100 / 200 = 300, so the
  // third inch (900 page pixels) is at 900 x 100 / 200 - 300 = 150.
  const std::vector<RulerTick> ticks = RulerTicks(Scale(RulerUnit::kInch, 200, 300, 600), 0, 1000);
  const std::map<int32_t, int32_t> labels = LabelsAt(ticks);
  EXPECT_EQ(labels.begin()->first, 3);
  EXPECT_EQ(labels.at(3), 150);
  EXPECT_EQ(labels.at(8), 900);
  EXPECT_EQ(labels.count(9), 0u);  // 1050: beyond the ruler
}

TEST(RulerTicks, APageBelowTheTopOfTheViewShowsNegativeNumbersAboveIt) {
  // scrollY -300 at actual size: the page's top edge is 300 pixels down.
  const std::map<int32_t, int32_t> labels = LabelsAt(RulerTicks(Scale(RulerUnit::kInch, 100, 300, -300), 0, 700));
  EXPECT_EQ(labels.at(0), 300);
  EXPECT_EQ(labels.at(1), 600);
  EXPECT_EQ(labels.count(-1), 0u);  // at pixel 0: not drawn
}

TEST(RulerTicks, ARangeGetsTheTicksFromTheStepBeforeItToItsEnd) {
  // Eighths 7 (262) and 8 (300) for pixels 280 .. 320: a repaint of part of
  // the ruler draws what falls into it.
  const std::vector<RulerTick> ticks = RulerTicks(Scale(RulerUnit::kInch, 100, 300), 280, 320);
  EXPECT_EQ(ticks, (std::vector<RulerTick>{{262, TickLength::kShort, kNoLabel}, {300, TickLength::kLong, 1}}));
}

TEST(RulerTicks, HugeScalesAndScrollsStayInRange) {
  const std::vector<RulerTick> ticks = RulerTicks(Scale(RulerUnit::kCm, 32767, 118, 32767), 0, 4000);
  for (const RulerTick& t : ticks) EXPECT_GT(t.at, 0);
  EXPECT_TRUE(RulerTicks(Scale(RulerUnit::kInch, 0, 0), 0, 100).size() > 0);
}

TEST(LabelStart, TwoDigitNumbersMoveAWholeCharacterLeft) {
  EXPECT_EQ(LabelStart(RulerAxis::kHorizontal, RulerTick{300, TickLength::kLong, 1}, 6, 13), 297);
  EXPECT_EQ(LabelStart(RulerAxis::kHorizontal, RulerTick{3000, TickLength::kLong, 10}, 6, 13), 2994);
  EXPECT_EQ(LabelStart(RulerAxis::kVertical, RulerTick{300, TickLength::kLong, 10}, 6, 13), 294);
}

}  // namespace
}  // namespace tessaly
