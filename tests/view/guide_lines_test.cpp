#include "view/guide_lines.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

class GuideLinesTest : public ::testing::Test {
protected:
  void SetUp() override { ResetGuideLines(); }
  void TearDown() override { ResetGuideLines(); }
  void AddHorizontal(int16_t row) { Guides().hGuides[size_t(Guides().hCount++)] = row; }
  void AddVertical(int16_t column) { Guides().vGuides[size_t(Guides().vCount++)] = column; }
  const SIZE client{800, 600};
  const ViewState actual{100, 7, 0, 0};
};

TEST_F(GuideLinesTest, WithoutGuidesNothingMoves) {
  RECT r{10, 20, 10, 70};
  EXPECT_FALSE(SnapToGuides(r, kSnapBoth, client, actual));
  EXPECT_EQ(r, (RECT{10, 20, 10, 70}));
}

TEST_F(GuideLinesTest, ABottomSevenPixelsAwaySnapsEightDoesNot) {
  AddHorizontal(100);
  RECT near{10, 43, 60, 93};
  EXPECT_TRUE(SnapToGuides(near, kSnapBoth, client, actual));
  EXPECT_EQ(near, (RECT{10, 50, 60, 100}));
  RECT far{10, 42, 60, 92};
  EXPECT_FALSE(SnapToGuides(far, kSnapBoth, client, actual));
  EXPECT_EQ(far.bottom, 92);
}

TEST_F(GuideLinesTest, TheLeftEdgeSnapsToVerticalGuidesOnlyForThoseKinds) {
  AddVertical(200);
  RECT r{195, 10, 195, 40};
  EXPECT_FALSE(SnapToGuides(r, kSnapHorizontal, client, actual));
  EXPECT_TRUE(SnapToGuides(r, kSnapVertical, client, actual));
  EXPECT_EQ(r, (RECT{200, 10, 200, 40}));
}

TEST_F(GuideLinesTest, GuidesFiveApartCarryTheRectangleOnInOneCall) {
  AddHorizontal(100);
  AddHorizontal(105);
  RECT r{0, 44, 10, 94};
  SnapToGuides(r, kSnapBoth, client, actual);
  EXPECT_EQ(r.bottom, 105);
}

// Guides are page rows: at 50 % (zoomScale 200) with the view scrolled, the
// snap compares client rows.
TEST_F(GuideLinesTest, GuidesAreComparedInClientPixels) {
  AddHorizontal(440);
  const ViewState half{200, 4, 0, 40};
  RECT r{0, 150, 5, 195};  // the guide shows at client row (440 - 40) / 2 = 200
  EXPECT_TRUE(SnapToGuides(r, kSnapBoth, client, half));
  EXPECT_EQ(r.bottom, 200);
}

}  // namespace
}  // namespace tessaly
