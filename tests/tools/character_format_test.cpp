/*
 * Checks how the character format tools change text size, weight, spacing and field position. A
 * size step runs in two stages: a request two points away from the current size, then a snap to a
 * height that the selected face has, which gives both pixels and points. The snap takes its face
 * from the shared current attributes, so a test has to select a face before it steps. The
 * remaining tests cover writing attributes into a field record, converting dialog heights and
 * restacking rectangles, and need no face selected.
 */
#include "tools/character_format.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "document/current_attributes.h"
#include "document/form_document.h"
#include "tests/tools/font_fixture.h"
#include "tools/font_list.h"

namespace tessaly {
namespace {

// The 32 does not limit the sizes: the tests below reach 200 pixels with this face.
SourceFace Scalable(std::string name) { return SourceFace{std::move(name), 0x22, 0, {{false, 32}}}; }
// Heights are in pixels and are the only ones the face can snap to. At 300 dpi, 25 pixels are 25 *
// 72 / 300 = 6 points, and 33 pixels are 7.92, taken as 8.
SourceFace Raster(std::string name, std::vector<int16_t> heights) {
  SourceFace face{std::move(name), 0x31, 0, {}};
  for (int16_t h : heights) face.fonts.push_back({true, h});
  return face;
}

class CharacterFormatTest : public testing::FontFixture {
protected:
  void SetUp() override {
    FontFixture::SetUp();
    Doc().xDpi = Doc().yDpi = 300;
    // 0: the scalable face; 1: a raster face of 6, 8, 10, 12, 16 and 24 points
    // at 300 dpi; 2: a raster face of 12 and 24 points only.
    ASSERT_TRUE(BuildFontList(std::vector<SourceFace>{Scalable("Arial"), Raster("Courier", {25, 33, 42, 50, 67, 100}),
                                                      Raster("Fixed", {50, 100})},
                              DeviceFontMetrics{}));
  }
  void UseFace(int16_t index) { CurrentAttrs().currentFaceIndex = index; }

  // Reduce or Enlarge as the input data tool steps: the request, then the snap.
  int16_t Reduce(int16_t points) { return StepToSize(ReducedPoints(points)).points; }
  int16_t Enlarge(int16_t points) { return StepToSize(EnlargedPoints(points)).points; }
};

// The limits test the size before the step, not the result, so an odd size can overshoot by one: 7
// gives 5 and 71 gives 73, while 6 and 72 stay put.
TEST_F(CharacterFormatTest, ReduceAndEnlargeAskForTwoPointsWithinSixAndSeventyTwo) {
  EXPECT_EQ(ReducedPoints(6), 6);
  EXPECT_EQ(ReducedPoints(7), 5);
  EXPECT_EQ(ReducedPoints(12), 10);
  EXPECT_EQ(EnlargedPoints(71), 73);
  EXPECT_EQ(EnlargedPoints(72), 72);
  EXPECT_EQ(EnlargedPoints(12), 14);
}

TEST_F(CharacterFormatTest, AScalableFaceWalksTheTableDownToFiveAndUpToItsLargestHeight) {
  UseFace(0);
  EXPECT_EQ(Reduce(7), 5);  // 21 pixels lie between 20 and 22: the lower one, 5 points
  EXPECT_EQ(StepToSize(ReducedPoints(7)).height, 20);
  // The walk has a fixed length, so the repeated sizes at its end show that stepping has stopped
  // for good.
  std::vector<int16_t> down{12};
  while (down.size() < 6) down.push_back(Reduce(down.back()));
  EXPECT_EQ(down, (std::vector<int16_t>{12, 10, 8, 6, 6, 6}));
  std::vector<int16_t> up{44};
  while (up.size() < 5) up.push_back(Enlarge(up.back()));
  // 200 pixels, the largest synthetic height, is 48 points at 300 dpi.
  EXPECT_EQ(up, (std::vector<int16_t>{44, 46, 48, 48, 48}));
  // The request is 50 points, about 208 pixels, which is above the largest height and so falls
  // back to 200.
  EXPECT_EQ(StepToSize(EnlargedPoints(48)).height, 200);
}

TEST_F(CharacterFormatTest, ARasterFaceStepsThroughItsOwnSizesBothWays) {
  UseFace(1);
  std::vector<int16_t> down{16};
  while (down.size() < 6) down.push_back(Reduce(down.back()));
  // 14 points ask for 58 pixels, nearer to 50 (12 points) than to 67.
  EXPECT_EQ(down, (std::vector<int16_t>{16, 12, 10, 8, 6, 6}));
  std::vector<int16_t> up{6};
  while (up.size() < 5) up.push_back(Enlarge(up.back()));
  // From 12 the request of 14 points snaps back to 12: the face's next size
  // is out of Enlarge's reach.
  EXPECT_EQ(up, (std::vector<int16_t>{6, 8, 10, 12, 12}));
  // From 24 the request of 22 points, 92 pixels, is nearer to 100 than to 67.
  EXPECT_EQ(Reduce(24), 24);
  EXPECT_EQ(StepToSize(22).height, 100);
}

// From 12 points the requests are 10 and 14 points, or 42 and 58 pixels. Both are nearer to 50
// than to 100, so neither direction leaves 12 points.
TEST_F(CharacterFormatTest, ARasterFaceWhoseNearestHeightKeepsTheSizeStaysAtIt) {
  UseFace(2);
  EXPECT_EQ(Reduce(12), 12);
  EXPECT_EQ(Enlarge(12), 12);
  EXPECT_EQ(StepToSize(ReducedPoints(12)).height, 50);
}

TEST_F(CharacterFormatTest, EachKindWritesItsOwnMembers) {
  // lfWidth and lfStrikeOut are set as well, but only WholeFont is expected to carry them over;
  // Style leaves them alone.
  CurrentAttributes attrs;
  attrs.currentFont.lfHeight = 83;
  attrs.currentFont.lfWidth = 9;
  attrs.currentFont.lfWeight = 700;
  attrs.currentFont.lfItalic = 1;
  attrs.currentFont.lfUnderline = 1;
  attrs.currentFont.lfStrikeOut = 1;
  attrs.currentFont.lfCharSet = 2;
  attrs.currentFont.lfPitchAndFamily = 0x12;
  SetFaceName(attrs.currentFont, "Symbol");
  attrs.currentCharSpacing = 15;
  attrs.currentLineSpacing = 30;

  FieldRecord before;
  before.font.lfHeight = 50;
  before.font.lfWeight = 400;
  before.font.lfPitchAndFamily = 0x22;
  SetFaceName(before.font, "Arial");
  before.charSpacing = 0;
  before.lineSpacing = 0;

  // Each kind is applied to a new copy of the record, so changes do not add up from one kind to
  // the next.
  auto after = [&](AttributeKind kind) {
    FieldRecord record = before;
    WriteAttribute(record, kind, attrs);
    return record;
  };
  // Whole records are compared, so a kind that also touches a member outside its own set fails
  // here.
  auto expect = [&](AttributeKind kind, auto change) {
    FieldRecord wanted = before;
    change(wanted);
    EXPECT_EQ(after(kind), wanted) << int(kind);
  };
  // Character set and pitch travel with the name, since font matching uses them together with it.
  expect(AttributeKind::Face, [&](FieldRecord& r) {
    r.font.lfFaceName = attrs.currentFont.lfFaceName;
    r.font.lfPitchAndFamily = 0x12;
    r.font.lfCharSet = 2;
  });
  expect(AttributeKind::Height, [](FieldRecord& r) { r.font.lfHeight = 83; });
  expect(AttributeKind::Weight, [](FieldRecord& r) { r.font.lfWeight = 700; });
  expect(AttributeKind::Italic, [](FieldRecord& r) { r.font.lfItalic = 1; });
  expect(AttributeKind::Underline, [](FieldRecord& r) { r.font.lfUnderline = 1; });
  expect(AttributeKind::CharSpacing, [](FieldRecord& r) { r.charSpacing = 15; });
  expect(AttributeKind::LineSpacing, [](FieldRecord& r) { r.lineSpacing = 30; });
  expect(AttributeKind::Style, [](FieldRecord& r) {
    r.font.lfWeight = 700;
    r.font.lfItalic = 1;
    r.font.lfUnderline = 1;
  });
  // Smaller and Larger move the record's own height of 50 by 8 pixels, about two points at 300
  // dpi, and ignore the 83 in the current attributes.
  expect(AttributeKind::Smaller, [](FieldRecord& r) { r.font.lfHeight = 42; });
  expect(AttributeKind::Larger, [](FieldRecord& r) { r.font.lfHeight = 58; });
  expect(AttributeKind::WholeFont, [&](FieldRecord& r) { r.font = attrs.currentFont; });
}

TEST_F(CharacterFormatTest, ASelectionsHeightNeverDropsBelowOnePixel) {
  FieldRecord record;
  record.font.lfHeight = 6;
  WriteAttribute(record, AttributeKind::Smaller, CurrentAttrs());
  // 6 - 8 would be -2, and a height of zero or less has a different meaning in a LOGFONT.
  EXPECT_EQ(record.font.lfHeight, 1);
  record.font.lfHeight = 32765;
  WriteAttribute(record, AttributeKind::Larger, CurrentAttrs());
  // 32765 + 8 is 32773, more than a signed 16-bit value holds, so the height stops at the maximum
  // instead of wrapping to a negative one.
  EXPECT_EQ(record.font.lfHeight, 32767);
}

TEST_F(CharacterFormatTest, OnlyASingleFieldsLineSpacingKeepsItsRectangle) {
  for (AttributeKind kind : {AttributeKind::Face, AttributeKind::Height, AttributeKind::Style, AttributeKind::WholeFont,
                             AttributeKind::CharSpacing, AttributeKind::Smaller})
    EXPECT_TRUE(RefitsField(kind));
  EXPECT_FALSE(RefitsField(AttributeKind::LineSpacing));
}

// Only exactly 700 counts as bold. A weight of 600 goes to 700 and then to 400, so toggling twice
// does not bring it back.
TEST_F(CharacterFormatTest, BoldTogglesOnlySevenHundredBackToRegular) {
  EXPECT_EQ(ToggledWeight(700), 400);
  EXPECT_EQ(ToggledWeight(400), 700);
  EXPECT_EQ(ToggledWeight(600), 700);
  EXPECT_EQ(ToggledWeight(0), 700);
}

// Screen heights are negative, the LOGFONT form for character height. Ten points at 96 dpi are
// 13.33 pixels, stored as -13, which converts back to 9, so a round trip can lose a point.
TEST_F(CharacterFormatTest, TheFontDialogsScreenHeightsConvertBothWays) {
  EXPECT_EQ(ScreenHeightForPoints(12, 96), -16);
  EXPECT_EQ(ScreenHeightForPoints(10, 96), -13);
  EXPECT_EQ(PointsFromScreenHeight(-16, 96), 12);
  EXPECT_EQ(PointsFromScreenHeight(-13, 96), 9);  // truncated: 9.75
  EXPECT_EQ(PointsFromScreenHeight(-128, 96), 72);  // 96 points
  EXPECT_EQ(PointsFromScreenHeight(-95, 96), 71);
  EXPECT_EQ(PointsFromScreenHeight(-96, 96), 72);
  EXPECT_EQ(PointsFromScreenHeight(-1, 96), 1);  // below a point: one point
}

// The order of the array counts, not the position on the page: the second field starts above the
// first and still lands below it. The first stays, and the others keep their left and right edges
// and their height. The second top is 540 + 12 = 552, and the third builds on the moved bottom,
// 582 + 12 = 594.
TEST_F(CharacterFormatTest, RestackingPutsEachFieldBelowThePreviousOneBySpacing) {
  std::array<RECT, 3> rects{RECT{100, 500, 300, 540}, RECT{50, 100, 150, 130}, RECT{400, 900, 420, 960}};
  RestackRects(rects, 12);
  EXPECT_EQ(rects[0], (RECT{100, 500, 300, 540}));
  EXPECT_EQ(rects[1], (RECT{50, 552, 150, 582}));
  EXPECT_EQ(rects[2], (RECT{400, 594, 420, 654}));
}

}  // namespace
}  // namespace tessaly
