/*
 * Checks the list of font faces from its building to its use. BuildFontList sorts the faces it is
 * given, collects the heights of each, stores the entries in one global block and resets the
 * current font; a message for the user comes back in its result. FaceListChoices and
 * SizeListChoices then turn the list into choices, and SnapHeight fits a height to the current
 * face. The last two depend on the current face index, so tests set it after building, when the
 * sorted positions are known.
 */
#include "tools/font_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/current_attributes.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "tests/support/shown_result.h"
#include "tests/tools/font_fixture.h"

namespace tessaly {
namespace {

SourceFace Scalable(std::string name, uint8_t pitchAndFamily = 0x22, uint8_t charSet = 0) {
  // A TrueType face: its four styles, none of them raster.
  return SourceFace{std::move(name), pitchAndFamily, charSet, {{false, 32}, {false, 32}, {false, 32}, {false, 32}}};
}

// Each height becomes one raster font of the face, so an empty list gives a face without fonts.
SourceFace Raster(std::string name, std::vector<int16_t> heights) {
  SourceFace face{std::move(name), 0x31, 0, {}};
  for (int16_t h : heights) face.fonts.push_back({true, h});
  return face;
}

// An index without an entry and an entry without heights both give an empty vector. Where the
// difference matters, a test looks at the entry as well.
std::vector<uint8_t> Heights(int16_t index) {
  std::optional<FontEntry> entry = FontListEntry(index);
  if (!entry) return {};
  return std::vector<uint8_t>(entry->heights, entry->heights + entry->heightCount);
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  // The entry is a temporary that ends with this statement, so its name is copied into the vector
  // here.
  for (int16_t i = 0; i < Fonts().count; ++i) names.emplace_back(EntryFaceName(*FontListEntry(i)));
  return names;
}

class FontListTest : public testing::FontFixture {
protected:
  // A failed ASSERT leaves only this helper; the test that called it carries on.
  void Build(const std::vector<SourceFace>& faces) { ASSERT_TRUE(BuildFontList(faces, DeviceFontMetrics{})); }
};

TEST_F(FontListTest, FacesAreSortedByNameIgnoringCaseAndEqualNamesKeepTheirOrder) {
  // The three spellings of Arial keep the order given here. A space sorts before a letter, which
  // puts Arial Narrow ahead of ArialMT.
  Build({Scalable("Times New Roman"), Raster("courier", {10}), Scalable("ArialMT"), Scalable("arial"),
         Scalable("Arial Narrow"), Raster("Courier", {12}), Scalable("ARIAL"), Scalable("Zapf"), Scalable("Arial")});
  EXPECT_EQ(Names(), (std::vector<std::string>{"arial", "ARIAL", "Arial", "Arial Narrow", "ArialMT", "courier",
                                               "Courier", "Times New Roman", "Zapf"}));
  EXPECT_EQ(Fonts().count, 9);
}

TEST_F(FontListTest, EntriesCarryPitchCharSetAndAShortenedName) {
  // A face name in a LOGFONT has 32 bytes including the closing zero, so 31 of the 40 letters
  // remain.
  Build({Scalable("Symbol", 0x12, 2), Scalable(std::string(40, 'W'), 0x42, 0)});
  FontEntry symbol = *FontListEntry(0);
  EXPECT_EQ(EntryFaceName(symbol), "Symbol");
  EXPECT_EQ(symbol.pitchAndFamily, 0x12);
  EXPECT_EQ(symbol.charSet, 2);
  EXPECT_EQ(EntryFaceName(*FontListEntry(1)), std::string(31, 'W'));
  // The long name still finds its own fonts.
  EXPECT_EQ(FontListEntry(1)->scalable, 1);
}

TEST_F(FontListTest, RasterHeightsAreCollectedOnceAscendingAndScalableFacesGetTheSyntheticOnes) {
  Build({Raster("Tms Rmn", {26, 13, 0, 20, 13, 300, -8, 10}), Scalable("Arial"),
         SourceFace{"Mixed", 0, 0, {{true, 20}, {false, 0}}}, SourceFace{"Empty", 0, 0, {}}});
  // Sorted: Arial, Empty, Mixed, Tms Rmn.
  std::vector<uint8_t> synthetic;
  // Even heights from 4 to 200 make (200 - 4) / 2 + 1 = 99, one below the most an entry takes.
  for (int h = 4; h <= 200; h += 2) synthetic.push_back(uint8_t(h));
  ASSERT_EQ(synthetic.size(), 99u);
  EXPECT_EQ(Heights(0), synthetic);
  EXPECT_EQ(FontListEntry(0)->scalable, 1);
  // A face without fonts keeps its place in the list but has no heights and does not count as
  // scalable.
  EXPECT_EQ(Heights(1), std::vector<uint8_t>{});
  EXPECT_EQ(FontListEntry(1)->scalable, 0);
  EXPECT_EQ(Heights(2), synthetic);  // any non-raster font makes the face scalable
  // 0, negative and heights a byte cannot hold are not offered.
  EXPECT_EQ(Heights(3), (std::vector<uint8_t>{10, 13, 20, 26}));
  EXPECT_EQ(FontListEntry(3)->scalable, 0);
}

TEST_F(FontListTest, AtMostAHundredRasterHeights) {
  std::vector<int16_t> many;
  // Given in falling order, so that a cap applied while collecting (151 to 250) can be told from
  // one applied after sorting (1 to 100).
  for (int16_t h = 250; h >= 1; --h) many.push_back(h);
  Build({Raster("Many", many)});
  std::vector<uint8_t> heights = Heights(0);
  ASSERT_EQ(heights.size(), 100u);
  EXPECT_EQ(heights.front(), 151);  // the first hundred enumerated: 250 down to 151
  EXPECT_EQ(heights.back(), 250);
}

TEST_F(FontListTest, FacesOfTheSameNameTakeTheFirstFacesFonts) {
  // Fonts are looked up by name ignoring case, as the enumeration matches faces.
  Build({Raster("Helv", {12, 16}), Raster("HELV", {20})});
  EXPECT_EQ(Heights(0), (std::vector<uint8_t>{12, 16}));
  // HELV's own height of 20 does not appear, since the search by name stops at Helv.
  EXPECT_EQ(Heights(1), (std::vector<uint8_t>{12, 16}));
}

TEST_F(FontListTest, TheListGrowsByTenEntriesPastEighty) {
  std::vector<SourceFace> faces;
  // Numbers from 100 to 194 all have three digits, so sorting by name keeps them in numeric order
  // and entry 94 is Face 194.
  for (int i = 0; i < 95; ++i) faces.push_back(Scalable("Face " + std::to_string(100 + i)));
  Build(faces);
  EXPECT_EQ(Fonts().count, 95);
  // Room for 80 entries grows to 90 and then to 100 for the 95 faces. The block is sized by this
  // capacity, not by the count.
  EXPECT_EQ(Fonts().capacity, 100);
  EXPECT_EQ(GlobalSize(Fonts().block), 100u * sizeof(FontEntry));
  EXPECT_EQ(EntryFaceName(*FontListEntry(94)), "Face 194");
  EXPECT_TRUE(messages.empty());
}

TEST_F(FontListTest, NoMemoryForTheListShowsMessageTwoAndFails) {
  // One byte less than the first block of 80 entries needs, so the very first allocation fails.
  SetGlobalAllocLimit(80 * sizeof(FontEntry) - 1);
  EXPECT_FALSE(testing::Shown(BuildFontList(std::vector<SourceFace>{Scalable("Arial")}, DeviceFontMetrics{})));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].stringId, 2);
  EXPECT_EQ(messages[0].text, "Not enough memory!");
  EXPECT_EQ(messages[0].style & MB_ICONMASK, MB_ICONSTOP);
  // The failure leaves an empty list behind, not a half-built one.
  EXPECT_EQ(Fonts().block, 0);
  EXPECT_EQ(Fonts().count, 0);
}

// The build shows nothing itself: the message comes back for the shell to
// show (at start-up, or after Printer Setup's rebuild).
TEST_F(FontListTest, TheMessageIsReturnedNotShown) {
  SetGlobalAllocLimit(80 * sizeof(FontEntry) - 1);
  const FontListBuild none = BuildFontList(std::vector<SourceFace>{Scalable("Arial")}, DeviceFontMetrics{});
  EXPECT_FALSE(none.built);
  EXPECT_EQ(none.message.stringId, 2);
  // Exactly enough for the first block, so the build fails only when it has to grow for the 81st
  // face.
  SetGlobalAllocLimit(80 * sizeof(FontEntry));
  std::vector<SourceFace> faces;
  for (int i = 0; i < 85; ++i) faces.push_back(Scalable("Face " + std::to_string(i)));
  const FontListBuild cut = BuildFontList(faces, DeviceFontMetrics{});
  // Built and message are independent: a list cut short is usable and still carries a message, so
  // a caller has to look at both.
  EXPECT_TRUE(cut.built);
  EXPECT_EQ(cut.message.stringId, 2);
  SetGlobalAllocLimit(0);
  const FontListBuild whole = BuildFontList(faces, DeviceFontMetrics{});
  EXPECT_TRUE(whole.built);
  EXPECT_FALSE(whole.message);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FontListTest, NoMemoryToGrowKeepsTheFacesCollectedSoFar) {
  SetGlobalAllocLimit(80 * sizeof(FontEntry));
  std::vector<SourceFace> faces;
  // Names fall while heights rise, which shows whether each face keeps its own height through the
  // sort. For i = 79 it is Face 105 with height 89. Faces 104 to 100 come after the 80th and are
  // dropped, although they would sort first.
  for (int i = 0; i < 85; ++i) faces.push_back(Raster("Face " + std::to_string(184 - i), {int16_t(10 + i)}));
  EXPECT_TRUE(testing::Shown(BuildFontList(faces, DeviceFontMetrics{})));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].stringId, 2);
  EXPECT_EQ(Fonts().count, 80);
  // The first 80 enumerated (Face 184 down to Face 105), sorted, each with its height.
  EXPECT_EQ(EntryFaceName(*FontListEntry(0)), "Face 105");
  EXPECT_EQ(Heights(0), std::vector<uint8_t>{89});
  EXPECT_EQ(EntryFaceName(*FontListEntry(79)), "Face 184");
  EXPECT_EQ(Heights(79), std::vector<uint8_t>{10});
}

TEST_F(FontListTest, BuildingResetsTheCurrentFontFromTheReferenceDevice) {
  // Set to a value of its own to show that the reset done by the build leaves the spacing alone.
  CurrentAttrs().currentCharSpacing = 20;
  ASSERT_TRUE(BuildFontList(std::vector<SourceFace>{Scalable("Arial")}, DeviceFontMetrics{700, 0, 1, 0, 0, 0x22}));
  EXPECT_EQ(CurrentAttrs().currentFont.lfWeight, 700);
  EXPECT_EQ(CurrentAttrs().currentFont.lfUnderline, 1);
  // 12 points at 300 dpi: 12 x 300 / 72 = 50.
  EXPECT_EQ(CurrentAttrs().currentFont.lfHeight, 50);
  EXPECT_EQ(CurrentAttrs().currentCharSpacing, 20);
}

TEST_F(FontListTest, ARebuildReplacesTheOldListAndAResetFreesIt) {
  size_t before = GlobalBlockCount();
  Build({Scalable("Arial"), Scalable("Courier New")});
  Build({Scalable("Times New Roman")});
  // The whole list is one block and the second build frees the first one's, so two builds add only
  // one.
  EXPECT_EQ(GlobalBlockCount(), before + 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"Times New Roman"});
  ResetFontList();
  EXPECT_EQ(GlobalBlockCount(), before);
  EXPECT_FALSE(FontListEntry(0));
}

TEST_F(FontListTest, FaceListSelectsTheFirstNameEqualIgnoringCaseElseTheFirstEntry) {
  Build({Scalable("Courier New"), Scalable("Arial"), Scalable("ARIAL"), Scalable("Times New Roman")});
  struct Case {
    const char* face;
    int16_t selected;
  };
  // The first match ignoring case wins even over an exact one: ARIAL selects entry 0, not 1. Whole
  // names are compared, so Courier does not find Courier New at 2 and falls back to entry 0, like
  // an unknown or empty name.
  for (Case c : {Case{"arial", 0}, Case{"ARIAL", 0}, Case{"times new roman", 3}, Case{"Wingdings", 0},
                 Case{"Courier", 0}, Case{"", 0}}) {
    ListChoices choices = FaceListChoices(c.face);
    EXPECT_EQ(choices.items, (std::vector<std::string>{"Arial", "ARIAL", "Courier New", "Times New Roman"}));
    EXPECT_EQ(choices.selected, c.selected) << c.face;
  }
  // Unlike the choice above, this search heeds case, and it reports a miss as -1 without falling
  // back.
  EXPECT_EQ(FindFaceExact("ARIAL"), 1);
  EXPECT_EQ(FindFaceExact("arial"), -1);
}

TEST_F(FontListTest, AnEmptyListOffersNothingToSelect) {
  Build({});
  ListChoices faces = FaceListChoices("Arial");
  EXPECT_TRUE(faces.items.empty());
  // With no first entry to fall back on, the selection is -1 and not 0.
  EXPECT_EQ(faces.selected, -1);
  ListChoices sizes = SizeListChoices();
  EXPECT_TRUE(sizes.items.empty());
  EXPECT_EQ(sizes.selected, -1);
  // Without a face to fit it to, the height is returned as it was asked for.
  EXPECT_EQ(SnapHeight(42), 42);
}

TEST_F(FontListTest, AScalableFaceAtThreeHundredDpiListsSixToFortyEightEachOnce) {
  Process().referenceDpi = 300;
  Build({Scalable("Arial")});
  CurrentAttrs().currentFaceIndex = 0;
  CurrentAttrs().currentPointSize = 12;
  ListChoices sizes = SizeListChoices();
  std::vector<std::string> expected;
  // Two units of height are only 0.48 points at 300 dpi, so several heights round to one size and
  // it is listed once. The largest, 200, gives (150 + 200 x 72) / 300 = 48, and heights below 24
  // fall short of 6 points.
  for (int p = 6; p <= 48; ++p) expected.push_back(std::to_string(p));
  EXPECT_EQ(sizes.items, expected);
  EXPECT_EQ(sizes.selected, 6);  // "12"
  CurrentAttrs().currentPointSize = 49;
  // A size that is not in the list selects the first entry.
  EXPECT_EQ(SizeListChoices().selected, 0);
}

TEST_F(FontListTest, ARasterFaceListsItsSizesFromSixPointsWithoutRepeats) {
  Process().referenceDpi = 300;
  // Points (150 + h x 72) / 300: 12 -> 3, 25 -> 6, 26 -> 6, 50 -> 12, 100 -> 24.
  Build({Scalable("Arial"), Raster("System", {100, 12, 26, 50, 25})});
  // Arial sorts before System, which makes the raster face entry 1.
  CurrentAttrs().currentFaceIndex = 1;
  CurrentAttrs().currentPointSize = 24;
  ListChoices sizes = SizeListChoices();
  EXPECT_EQ(sizes.items, (std::vector<std::string>{"6", "12", "24"}));
  EXPECT_EQ(sizes.selected, 2);
}

TEST_F(FontListTest, SizesUseTheReferenceResolution) {
  Process().referenceDpi = 600;
  Build({Raster("System", {50, 100})});
  CurrentAttrs().currentFaceIndex = 0;
  // (300 + 50 x 72) / 600 is 6 and (300 + 100 x 72) / 600 is 12. The same heights at 300 dpi would
  // read as 12 and 24.
  EXPECT_EQ(SizeListChoices().items, (std::vector<std::string>{"6", "12"}));
}

TEST_F(FontListTest, SnapHeightTakesTheNearerHeightAndTheLowerOneOnATie) {
  Build({Raster("Raster", {50, 20, 30}), Raster("Bare", {})});
  CurrentAttrs().currentFaceIndex = 1;  // Raster (Bare sorts first)
  struct Case {
    int32_t asked, snapped;
  };
  // 25 lies midway between 20 and 30 and 40 midway between 30 and 50, so both take the lower
  // height. Anything below 20 or above 50, a negative height included, ends at the nearest end of
  // the list.
  for (Case c : {Case{25, 20}, Case{26, 30}, Case{24, 20}, Case{30, 30}, Case{40, 30}, Case{41, 50}, Case{10, 20},
                 Case{-5, 20}, Case{51, 50}, Case{900, 50}}) {
    EXPECT_EQ(SnapHeight(c.asked), c.snapped) << c.asked;
  }
  CurrentAttrs().currentFaceIndex = 0;  // no heights
  EXPECT_EQ(SnapHeight(37), 37);
  CurrentAttrs().currentFaceIndex = 7;  // no such face
  EXPECT_EQ(SnapHeight(37), 37);
}

TEST_F(FontListTest, SnapHeightOnAScalableFaceGivesTheNearestEvenHeight) {
  Build({Scalable("Arial")});
  CurrentAttrs().currentFaceIndex = 0;
  EXPECT_EQ(SnapHeight(50), 50);
  // 51 is as far from 50 as from 52 and takes the lower one, while 3 and 255 lie outside the
  // synthetic heights and go to their ends, 4 and 200.
  EXPECT_EQ(SnapHeight(51), 50);
  EXPECT_EQ(SnapHeight(3), 4);
  EXPECT_EQ(SnapHeight(255), 200);
}

}  // namespace
}  // namespace tessaly
