/*
 * Exercises snapping a rectangle to guide lines, and picking up, dragging and dropping the guides
 * themselves. Guides are kept as page rows and columns in shared state that is reset around each
 * test, while rectangles and pointer positions are client pixels; the view state passed in links
 * the two. A drag begins with HitGuide, or with the test setting the drag kind itself. The test
 * then moves the drag position, and FinishGuideDrag turns it into a change of the list and reports
 * which one.
 */
#include "view/guide_lines.h"

#include <gtest/gtest.h>

#include "view/view_geometry.h"

namespace tessaly {
namespace {

class GuideLinesTest : public ::testing::Test {
protected:
  void SetUp() override { ResetGuideLines(); }
  void TearDown() override { ResetGuideLines(); }
  // Appends without a bounds check, so a test may add at most kMaxGuides.
  void AddHorizontal(int16_t row) { Guides().hGuides[size_t(Guides().hCount++)] = row; }
  void AddVertical(int16_t column) { Guides().vGuides[size_t(Guides().vCount++)] = column; }
  const SIZE client{800, 600};
  // Zoom 100 and no scroll: page and client numbers are equal, so tests can use them
  // interchangeably.
  const ViewState actual{100, 7, 0, 0};
};

TEST_F(GuideLinesTest, WithoutGuidesNothingMoves) {
  RECT r{10, 20, 10, 70};
  EXPECT_FALSE(SnapToGuides(r, kSnapBoth, client, actual));
  EXPECT_EQ(r, (RECT{10, 20, 10, 70}));
}

TEST_F(GuideLinesTest, ABottomSevenPixelsAwaySnapsEightDoesNot) {
  AddHorizontal(100);
  // The bottom is 7 short of the guide, and the whole rectangle moves by 7, top from 43 to 50, so
  // its height is kept.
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
  // The refused call must leave the rectangle alone, as the next one starts from the same left
  // edge of 195, 5 short of the guide.
  EXPECT_FALSE(SnapToGuides(r, kSnapHorizontal, client, actual));
  EXPECT_TRUE(SnapToGuides(r, kSnapVertical, client, actual));
  EXPECT_EQ(r, (RECT{200, 10, 200, 40}));
}

TEST_F(GuideLinesTest, GuidesFiveApartCarryTheRectangleOnInOneCall) {
  AddHorizontal(100);
  AddHorizontal(105);
  // The bottom at 94 is 6 from the first guide but 11 from the second, out of reach. Once moved to
  // 100 it is only 5 from 105, so the second guide is tested against the moved rectangle.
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


TEST_F(GuideLinesTest, AGuideThreePixelsAwayIsPickedUpFourIsNot) {
  AddHorizontal(100);
  AddVertical(300);
  EXPECT_FALSE(HitGuide(POINT{50, 104}, client, actual));
  EXPECT_EQ(Guides().guideDrag, kGuideDragNone);
  ASSERT_TRUE(HitGuide(POINT{50, 103}, client, actual));
  EXPECT_EQ(Guides().guideDrag, kGuideDragMoveHorizontal);
  // The drag starts from the guide's own row, 100, not from the pointer's 103, so picking it up
  // does not make it jump.
  EXPECT_EQ(Guides().guideDragY, 100);
  EXPECT_EQ(Guides().guideDragX, 0);
  EXPECT_EQ(Guides().guideIndex, 0);
  // Clears the drag as well as the lists, so both guides have to be added again.
  ResetGuideLines();
  AddHorizontal(100);
  AddVertical(300);
  EXPECT_FALSE(HitGuide(POINT{296, 200}, client, actual));
  ASSERT_TRUE(HitGuide(POINT{297, 200}, client, actual));
  EXPECT_EQ(Guides().guideDrag, kGuideDragMoveVertical);
  EXPECT_EQ(Guides().guideDragX, 300);
}

TEST_F(GuideLinesTest, HorizontalGuidesAreTriedFirst) {
  AddVertical(50);
  AddHorizontal(52);
  // The point lies exactly on both guides, so only the order of the search can decide.
  ASSERT_TRUE(HitGuide(POINT{50, 52}, client, actual));
  EXPECT_EQ(Guides().guideDrag, kGuideDragMoveHorizontal);
}

TEST_F(GuideLinesTest, ANewGuideReleasedAt120AtHalfScaleLiesOnPageRow240) {
  const ViewState half{200, 4, 0, 0};
  Guides().guideDrag = kGuideDragNewHorizontal;
  // Half scale doubles the distance: 120 * 2 = 240. In the scrolled case below it is 50 * 2 + 100
  // = 200.
  Guides().guideDragY = 120;
  EXPECT_EQ(FinishGuideDrag(client, half), GuideDrop::kAdded);
  ASSERT_EQ(Guides().hCount, 1);
  EXPECT_EQ(Guides().hGuides[0], 240);
  EXPECT_EQ(Guides().guideDrag, kGuideDragNone);
  // Scrolled by 100 page columns, a vertical one at client 50 is page column 200.
  const ViewState scrolled{200, 4, 100, 0};
  Guides().guideDrag = kGuideDragNewVertical;
  Guides().guideDragX = 50;
  EXPECT_EQ(FinishGuideDrag(client, scrolled), GuideDrop::kAdded);
  EXPECT_EQ(Guides().vGuides[0], 200);
}

TEST_F(GuideLinesTest, ANewGuideAtOrAboveTheTopEdgeIsNotMade) {
  // Row 0 counts as outside too, not only negative rows.
  for (int16_t y : {int16_t(0), int16_t(-5)}) {
    Guides().guideDrag = kGuideDragNewHorizontal;
    Guides().guideDragY = y;
    EXPECT_EQ(FinishGuideDrag(client, actual), GuideDrop::kNothing);
  }
  EXPECT_EQ(Guides().hCount, 0);
}

TEST_F(GuideLinesTest, AMovedGuideTakesItsNewPlaceOrGoesWhenDroppedAboveTheView) {
  AddHorizontal(100);
  AddHorizontal(200);
  AddHorizontal(300);
  // Picks up the middle guide, so that a move which wrote to the wrong entry would show.
  ASSERT_TRUE(HitGuide(POINT{0, 200}, client, actual));
  Guides().guideDragY = 250;
  EXPECT_EQ(FinishGuideDrag(client, actual), GuideDrop::kMoved);
  EXPECT_EQ(Guides().hGuides[1], 250);
  ASSERT_TRUE(HitGuide(POINT{0, 101}, client, actual));
  Guides().guideDragY = -3;
  EXPECT_EQ(FinishGuideDrag(client, actual), GuideDrop::kRemoved);
  ASSERT_EQ(Guides().hCount, 2);
  EXPECT_EQ(Guides().hGuides[0], 250);  // the later ones move down
  EXPECT_EQ(Guides().hGuides[1], 300);
}

TEST_F(GuideLinesTest, AGuideDroppedWhereItWasPickedUpKeepsItsPagePlace) {
  // At zoomScale 226 the client row page row 1001 shows at converts back to
  // another page row.
  const ViewState fit{226, 1, 0, 0};
  POINT shown{0, 1001};
  MapPageClient(&shown, 1, kPageToClient, 1, client, fit);
  POINT back = shown;
  MapPageClient(&back, 1, kClientToPage, 1, client, fit);
  // If the round trip were exact, the test could not tell a kept page row from a recomputed one.
  ASSERT_NE(back.y, 1001);
  AddHorizontal(1001);
  ASSERT_TRUE(HitGuide(shown, client, fit));
  EXPECT_EQ(Guides().guideDragY, shown.y);
  // The drag position is still the one HitGuide set, so the drop must leave the stored row as it
  // is and not convert it back.
  EXPECT_EQ(FinishGuideDrag(client, fit), GuideDrop::kMoved);
  EXPECT_EQ(Guides().hGuides[0], 1001);
}

TEST_F(GuideLinesTest, AFiftyFirstGuideIsRefused) {
  for (int i = 0; i < kMaxGuides; ++i) AddHorizontal(int16_t(10 + i));
  Guides().guideDrag = kGuideDragNewHorizontal;
  Guides().guideDragY = 400;
  EXPECT_EQ(FinishGuideDrag(client, actual), GuideDrop::kListFull);
  EXPECT_EQ(Guides().hCount, kMaxGuides);
  // A refused drop still ends the drag.
  EXPECT_EQ(Guides().guideDrag, kGuideDragNone);
}

TEST_F(GuideLinesTest, RemoveAllGuidesLeavesNoneAndNoDrag) {
  AddHorizontal(10);
  AddVertical(20);
  // A drag left pending would refer to a guide that is no longer in the list.
  Guides().guideDrag = kGuideDragMoveVertical;
  RemoveAllGuides();
  EXPECT_EQ(Guides().hCount, 0);
  EXPECT_EQ(Guides().vCount, 0);
  EXPECT_EQ(Guides().guideDrag, kGuideDragNone);
}

}  // namespace
}  // namespace tessaly
