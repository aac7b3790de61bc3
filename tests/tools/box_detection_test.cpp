#include "tools/box_detection.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "resources/samples/mono_page.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

// Every example below is on an 800 x 600 page (stride 100) unless it says.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

BoxKind Detect(const MonoPage& page, POINT click, RECT& rect) {
  return DetectFieldBox(page.view(), int16_t(page.height - 1), click, rect);
}

// Sets a pixel by its bit address even where it lies past the image width
// (the pad bits of a row), which MonoPage's drawing clips away.
void SetRawInk(MonoPage& page, int32_t x, int32_t y) {
  page.bits[size_t(y) * size_t(page.stride) + size_t(x >> 3)] &= uint8_t(~(0x80 >> (x & 7)));
}

void EraseColumn(MonoPage& page, int32_t x, int32_t top, int32_t bottom) {
  for (int32_t y = top; y <= bottom; ++y) SetInk(page, x, y, false);
}

struct DetectCase {
  const char* name;
  std::function<void(MonoPage&)> draw;
  POINT click;
  BoxKind kind;
  RECT rect;  // edges inclusive; unused for kNoBox
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DetectCase>& DetectCases() {
  static const std::vector<DetectCase> cases = {
      // Closed boxes: the rectangle is the paper inside the lines.
      {"box_1px", [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 1); }, {200, 130}, kClosedBox, {101, 101, 249, 159}},
      {"box_2px", [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 2); }, {200, 130}, kClosedBox, {102, 102, 248, 158}},
      {"box_3px", [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 3); }, {200, 130}, kClosedBox, {103, 103, 247, 157}},
      // Wider than a third of the page: the bottom comes from the side lines'
      // reach and lands on the first row of the bottom line.
      {"large_box", [](MonoPage& p) { Frame(p, 100, 100, 400, 160, 2); }, {200, 130}, kClosedBox,
       {102, 102, 398, 159}},
      {"box_20x20", [](MonoPage& p) { Frame(p, 100, 100, 120, 120, 1); }, {110, 110}, kClosedBox,
       {101, 101, 119, 119}},
      // Side lines 15 apart leave enough paper across; 14 apart do not, and
      // the 15-pixel bottom line is too short for a rule.
      {"sides_15_apart", [](MonoPage& p) { Frame(p, 100, 100, 115, 160, 1); }, {107, 130}, kClosedBox,
       {101, 101, 114, 159}},
      {"sides_14_apart", [](MonoPage& p) { Frame(p, 100, 100, 114, 160, 1); }, {107, 130}, kNoBox, {}},
      // A gap in the left line between the click row and the top line: 7 rows
      // are jumped, 8 stop the trace and the corner test fails; the underline
      // finder then rejects the bottom line because the left line stands on it.
      {"left_gap_7",
       [](MonoPage& p) {
         Frame(p, 100, 100, 250, 160, 1);
         EraseColumn(p, 100, 111, 117);
       },
       {200, 130}, kClosedBox, {101, 101, 249, 159}},
      {"left_gap_8",
       [](MonoPage& p) {
         Frame(p, 100, 100, 250, 160, 1);
         EraseColumn(p, 100, 110, 117);
       },
       {200, 130}, kNoBox, {}},
      // Right under the top line an 8-row gap still meets the corner test
      // (the side reaches 8 short of the top, which is allowed); the box's top
      // then follows the left line's reach.
      {"left_gap_8_below_top",
       [](MonoPage& p) {
         Frame(p, 100, 100, 250, 160, 1);
         EraseColumn(p, 100, 101, 108);
       },
       {200, 130}, kClosedBox, {101, 109, 249, 159}},
      {"left_gap_7_below_top",
       [](MonoPage& p) {
         Frame(p, 100, 100, 250, 160, 1);
         EraseColumn(p, 100, 101, 107);
       },
       {200, 130}, kClosedBox, {101, 101, 249, 159}},
      // The bottom line 199 rows below the click is found (a large box by
      // height); 200 rows below it is not.
      {"bottom_199_below", [](MonoPage& p) { Frame(p, 100, 100, 250, 329, 1); }, {200, 130}, kClosedBox,
       {101, 101, 249, 329}},
      {"bottom_200_below", [](MonoPage& p) { Frame(p, 100, 100, 250, 330, 1); }, {200, 130}, kNoBox, {}},
      // The same limit upward: a top line 199 rows above is found (again a
      // large box), 200 rows above is not.
      {"top_199_above", [](MonoPage& p) { Frame(p, 100, 101, 250, 360, 1); }, {200, 300}, kClosedBox,
       {101, 102, 249, 360}},
      {"top_200_above", [](MonoPage& p) { Frame(p, 100, 100, 250, 360, 1); }, {200, 300}, kNoBox, {}},
      // Two side lines with no top or bottom line are no box: nothing below
      // within 200 rows, and no bottom line to trace.
      {"side_lines_only", [](MonoPage& p) {
         VerticalLine(p, 100, 100, 160, 1);
         VerticalLine(p, 115, 100, 160, 1);
       },
       {107, 130}, kNoBox, {}},
      // Underline fields: left edge one column before the rule, right edge 52
      // columns right of the click, 50 rows high.
      {"rule_1px", [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 1); }, {250, 180}, kUnderlineField,
       {99, 150, 302, 200}},
      {"rule_2px", [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 2); }, {250, 180}, kUnderlineField,
       {99, 150, 302, 200}},
      {"rule_41px", [](MonoPage& p) { HorizontalLine(p, 230, 270, 200, 1); }, {250, 180}, kNoBox, {}},
      {"rule_100_below", [](MonoPage& p) { HorizontalLine(p, 100, 400, 280, 1); }, {250, 180}, kUnderlineField,
       {99, 230, 302, 280}},
      {"rule_101_below", [](MonoPage& p) { HorizontalLine(p, 100, 400, 281, 1); }, {250, 180}, kNoBox, {}},
      {"click_below_rule", [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 1); }, {250, 220}, kNoBox, {}},
      // A label left of the rule: its top, 81 rows up, sets a taller field; a
      // short one leaves the 50 rows.
      {"tall_label",
       [](MonoPage& p) {
         HorizontalLine(p, 200, 400, 200, 1);
         FillInk(p, 150, 120, 152, 190);
       },
       {300, 180}, kUnderlineField, {199, 119, 352, 200}},
      {"short_label",
       [](MonoPage& p) {
         HorizontalLine(p, 200, 400, 200, 1);
         FillInk(p, 150, 170, 152, 190);
       },
       {300, 180}, kUnderlineField, {199, 150, 352, 200}},
      // A rule above: 80 rows up leaves 70 rows of clearance (more than 50);
      // 40 rows up limits the field to 30.
      {"rule_80_above",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 400, 200, 1);
         HorizontalLine(p, 100, 400, 120, 1);
       },
       {250, 180}, kUnderlineField, {99, 150, 302, 200}},
      {"rule_40_above",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 400, 200, 1);
         HorizontalLine(p, 100, 400, 160, 1);
       },
       {250, 180}, kUnderlineField, {99, 170, 302, 200}},
      // The right end looks along its own row before the rows beside it: at a
      // 5-pixel gap it jumps to the rule's continuation instead of stepping
      // onto a staircase going down (which would fail the slant test).
      {"gap_beside_a_staircase",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 285, 200, 1);
         HorizontalLine(p, 291, 400, 200, 1);
         for (int32_t i = 0; i < 30; ++i) SetInk(p, 286 + i, 201 + i);
       },
       {250, 180}, kUnderlineField, {99, 150, 302, 200}},
      // Strokes standing on the rule: a run of 15 ink pixels from the rule's
      // row up, its own pixel included (the count starts at 1 and a third of
      // the 50-row field is 16), rejects the field; 14 do not; a gap just
      // above the rule ends the run.
      {"stroke_of_14_on_rule",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 400, 200, 1);
         VerticalLine(p, 260, 187, 199, 1);
       },
       {250, 180}, kUnderlineField, {99, 150, 302, 200}},
      {"stroke_of_15_on_rule",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 400, 200, 1);
         VerticalLine(p, 260, 186, 199, 1);
       },
       {250, 180}, kNoBox, {}},
      {"stroke_above_a_gap",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 400, 200, 1);
         VerticalLine(p, 260, 160, 198, 1);
       },
       {250, 180}, kUnderlineField, {99, 150, 302, 200}},
      // Text standing on the start of the rule moves the left edge past the
      // 32-column blocks that carry it.
      {"text_on_rule",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 400, 200, 1);
         FillInk(p, 140, 190, 200, 199);
       },
       {250, 180}, kUnderlineField, {227, 150, 302, 200}},
      {"empty_page", [](MonoPage&) {}, {400, 300}, kNoBox, {}},
      // Page edges: column 0, row 0 and the last row never count as ink.
      {"left_line_on_column_1", [](MonoPage& p) { Frame(p, 1, 100, 150, 160, 1); }, {100, 130}, kClosedBox,
       {2, 101, 149, 159}},
      {"left_line_on_column_0", [](MonoPage& p) { Frame(p, 0, 100, 150, 160, 1); }, {100, 130}, kNoBox, {}},
      {"top_line_on_row_1", [](MonoPage& p) { Frame(p, 100, 1, 250, 60, 1); }, {200, 30}, kClosedBox,
       {101, 2, 249, 59}},
      {"top_line_on_row_0", [](MonoPage& p) { Frame(p, 100, 0, 250, 60, 1); }, {200, 30}, kNoBox, {}},
      {"bottom_line_on_row_598", [](MonoPage& p) { Frame(p, 100, 500, 250, 598, 1); }, {200, 550}, kClosedBox,
       {101, 501, 249, 597}},
      {"bottom_line_on_last_row", [](MonoPage& p) { Frame(p, 100, 500, 250, 599, 1); }, {200, 550}, kNoBox, {}},
      // The right line lies in the pad bits past the width (790 of 800 row bits).
      {"right_line_in_pad_bits",
       [](MonoPage& p) {
         HorizontalLine(p, 100, 789, 100, 1);
         HorizontalLine(p, 100, 789, 160, 1);
         VerticalLine(p, 100, 100, 160, 1);
         for (int32_t x = 790; x <= 795; ++x) SetRawInk(p, x, 100), SetRawInk(p, x, 160);
         for (int32_t y = 100; y <= 160; ++y) SetRawInk(p, 795, y);
       },
       {200, 130}, kClosedBox, {101, 101, 794, 160}},
  };
  return cases;
}

class DetectFieldBoxCase : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectFieldBoxCase, GivesTheKindAndRectangle) {
  const DetectCase& c = GetParam();
  const bool padCase = std::string(c.name) == "right_line_in_pad_bits";
  MonoPage page = MakeBlankPage(padCase ? 790 : kWidth, kHeight);
  ASSERT_EQ(page.stride, 100);
  c.draw(page);
  RECT rect{-7, -7, -7, -7};
  const BoxKind kind = Detect(page, c.click, rect);
  EXPECT_EQ(kind, c.kind);
  if (c.kind != kNoBox && kind == c.kind) {
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.top, c.rect.top);
    EXPECT_EQ(rect.right, c.rect.right);
    EXPECT_EQ(rect.bottom, c.rect.bottom);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, DetectFieldBoxCase, ::testing::ValuesIn(DetectCases()),
                         [](const ::testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

TEST(BoxDetection, TheClosedBoxFinderComesFirst) {
  // A click above a rule gives the underline field; with a box drawn around
  // the click on the same rule, the box wins.
  MonoPage page = MakeBlankPage(kWidth, kHeight);
  HorizontalLine(page, 100, 400, 200, 1);
  RECT rect;
  EXPECT_EQ(Detect(page, {250, 180}, rect), kUnderlineField);
  Frame(page, 200, 150, 300, 200, 1);
  EXPECT_EQ(Detect(page, {250, 180}, rect), kClosedBox);
  EXPECT_EQ(rect, (RECT{201, 151, 299, 199}));
}

TEST(BoxDetection, ResultRectangleIsWrittenOnlyOnSuccess) {
  MonoPage page = MakeBlankPage(kWidth, kHeight);
  RECT rect{1, 2, 3, 4};
  EXPECT_EQ(Detect(page, {400, 300}, rect), kNoBox);
  EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
}

TEST(BoxDetection, FindClosedBoxReturnsTheBottom) {
  MonoPage page = MakeBlankPage(kWidth, kHeight);
  Frame(page, 100, 100, 250, 160, 1);
  SetSearchBounds(800, kHeight - 1);
  RECT rect;
  EXPECT_EQ(FindClosedBox(page.view(), kHeight - 1, {200, 130}, rect), 159);
  EXPECT_EQ(FindClosedBox(page.view(), kHeight - 1, {500, 130}, rect), 0);
  ResetSearchBounds();
}

TEST(BoxDetection, SetsTheSearchBoundsForEachDetection) {
  MonoPage page = MakeBlankPage(kWidth, kHeight, 104);  // an even PCX-style stride wider than needed
  RECT rect;
  ResetSearchBounds();
  Detect(page, {10, 10}, rect);
  const SearchBounds& b = ActiveSearchBounds();
  EXPECT_EQ(b.left, 1);
  EXPECT_EQ(b.top, 1);
  EXPECT_EQ(b.right, 832);
  EXPECT_EQ(b.bottom, kHeight - 1);
}

TEST(IsPaperPixel, BoundsMakeTheEdgesPaperAndPadBitsPixels) {
  MonoPage page = MakeBlankPage(790, 20);  // 800 row bits, 10 pad bits per row
  for (int32_t x : {0, 1, 789, 790, 799}) SetRawInk(page, x, 5);
  SetRawInk(page, 0, 6);  // bit 800 of row 5, i.e. column 0 of row 6
  for (int32_t y : {0, 1, 18, 19}) SetRawInk(page, 40, y);
  SetSearchBounds(800, 19);
  const uint8_t* bits = page.bits.data();
  EXPECT_EQ(IsPaperPixel(bits, 0, 5, 800), 1);    // column 0
  EXPECT_EQ(IsPaperPixel(bits, 1, 5, 800), 0);
  EXPECT_EQ(IsPaperPixel(bits, 789, 5, 800), 0);
  EXPECT_EQ(IsPaperPixel(bits, 790, 5, 800), 0);  // pad bit
  EXPECT_EQ(IsPaperPixel(bits, 799, 5, 800), 0);  // last pad bit
  EXPECT_EQ(IsPaperPixel(bits, 800, 5, 800), 1);  // past the row
  EXPECT_EQ(IsPaperPixel(bits, 2, 5, 800), 1);    // paper
  EXPECT_EQ(IsPaperPixel(bits, 40, 0, 800), 1);   // row 0
  EXPECT_EQ(IsPaperPixel(bits, 40, 1, 800), 0);
  EXPECT_EQ(IsPaperPixel(bits, 40, 18, 800), 0);
  EXPECT_EQ(IsPaperPixel(bits, 40, 19, 800), 1);  // row heightLimit
  EXPECT_EQ(IsPaperPixel(bits, -5, -5, 800), 1);
  ResetSearchBounds();
  EXPECT_EQ(IsPaperPixel(bits, 40, 1, 800), 1);   // reset bounds: nothing is ink
}

// ---- Never reading outside the page block ----------------------------------
//
// The page is copied into the middle of a larger buffer whose margins are all
// ink in one copy and all paper in the other. A detection that read outside
// the page would see the margins and the two answers would differ; beyond the
// margins the sanitizer build traps any stray read.

struct GuardedPage {
  std::vector<uint8_t> buffer;
  PageView view;
};

GuardedPage Guard(const MonoPage& page, uint8_t margin, size_t marginBytes) {
  GuardedPage g;
  g.buffer.assign(page.bits.size() + 2 * marginBytes, margin);
  std::copy(page.bits.begin(), page.bits.end(), g.buffer.begin() + std::ptrdiff_t(marginBytes));
  g.view = PageView{g.buffer.data() + marginBytes, page.stride, page.width, page.height};
  return g;
}

std::vector<POINT> GridAndBorder(int32_t width, int32_t height, int32_t step) {
  std::vector<POINT> points;
  for (int32_t y = 0; y < height; y += step)
    for (int32_t x = 0; x < width; x += step) points.push_back({int16_t(x), int16_t(y)});
  for (int32_t x = -2; x <= width + 1; ++x)
    for (int32_t y : {-1, 0, 1, height - 2, height - 1, height}) points.push_back({int16_t(x), int16_t(y)});
  for (int32_t y = -2; y <= height + 1; ++y)
    for (int32_t x : {-1, 0, 1, width - 2, width - 1, width}) points.push_back({int16_t(x), int16_t(y)});
  for (int16_t far : {int16_t(-32768), int16_t(-300), int16_t(5000), int16_t(32767)}) {
    points.push_back({far, int16_t(height / 2)});
    points.push_back({int16_t(width / 2), far});
    points.push_back({far, far});
  }
  return points;
}

// Returns how many points found each kind.
std::array<int, 3> ExpectSameWithInkAndPaperMargins(const MonoPage& page, int32_t step, int16_t heightLimit) {
  const size_t margin = size_t(page.stride) * 4;
  const GuardedPage inked = Guard(page, 0x00, margin);
  const GuardedPage clean = Guard(page, 0xFF, margin);
  std::array<int, 3> kinds{};
  for (POINT p : GridAndBorder(page.width, page.height, step)) {
    RECT a{}, b{};
    const BoxKind ka = DetectFieldBox(inked.view, heightLimit, p, a);
    const BoxKind kb = DetectFieldBox(clean.view, heightLimit, p, b);
    EXPECT_EQ(ka, kb) << "at " << p.x << "," << p.y;
    if (ka != kNoBox) {
      EXPECT_EQ(a, b) << "at " << p.x << "," << p.y;
    }
    ++kinds[ka];
  }
  return kinds;
}

std::array<int, 3> ExpectSameWithInkAndPaperMargins(const MonoPage& page, int32_t step) {
  return ExpectSameWithInkAndPaperMargins(page, step, int16_t(page.height - 1));
}

TEST(BoxDetectionBounds, SampleFormGridAndBorderStayInsideThePage) {
  const std::array<int, 3> kinds = ExpectSameWithInkAndPaperMargins(MakeSampleForm(300), 37);
  // The grid does land in boxes and on rules.
  EXPECT_GT(kinds[kClosedBox], 100);
  EXPECT_GT(kinds[kUnderlineField], 10);
}

TEST(BoxDetectionBounds, RandomNoiseGridAndBorderStayInsideThePage) {
  MonoPage noise = MakeBlankPage(301, 203);  // odd sizes: pad bits in every row
  std::mt19937 random(7);
  for (uint8_t& byte : noise.bits) byte = uint8_t(random() | random());  // mostly paper
  ExpectSameWithInkAndPaperMargins(noise, 3);
  MonoPage dark = MakeBlankPage(150, 97);
  for (uint8_t& byte : dark.bits) byte = uint8_t(random() & random());  // mostly ink
  ExpectSameWithInkAndPaperMargins(dark, 2);
}

TEST(BoxDetectionBounds, TinyAndEmptyPages) {
  for (auto [w, h] : std::initializer_list<std::pair<int, int>>{{1, 1}, {2, 3}, {17, 2}, {16, 16}}) {
    MonoPage page = MakeBlankPage(w, h);
    std::fill(page.bits.begin(), page.bits.end(), 0x00);  // all ink
    ExpectSameWithInkAndPaperMargins(page, 1);
  }
  const PageView none{nullptr, 0, 0, 0};
  RECT rect;
  EXPECT_EQ(DetectFieldBox(none, -1, {0, 0}, rect), kNoBox);
}

TEST(BoxDetectionBounds, HeightLimitBeyondThePageReadsNothingOutside) {
  // A caller passing too large a limit still gets only the page's own rows.
  MonoPage page = MakeBlankPage(64, 40);
  Frame(page, 3, 3, 60, 39, 1);
  HorizontalLine(page, 0, 63, 20, 1);
  EXPECT_GT(ExpectSameWithInkAndPaperMargins(page, 1, 5000)[kClosedBox], 0);
  EXPECT_GT(ExpectSameWithInkAndPaperMargins(page, 1, 32767)[kClosedBox], 0);
}

// ---- On the document's page image block ------------------------------------

class DetectOnDocument : public testing::FormFixture {};

TEST_F(DetectOnDocument, LocksTheBlockAndUsesTheImageSize) {
  MonoPage page = MakeBlankPage(kWidth, kHeight);
  Frame(page, 100, 100, 400, 160, 2);  // large only for an 800-pixel-wide page
  InstallPageInDocument(page);
  RECT fromBlock, fromView;
  const BoxKind kind = DetectFieldBox(Doc().pageImage, Doc().imageInfo.stride, kHeight - 1, {200, 130}, fromBlock);
  EXPECT_EQ(kind, Detect(page, {200, 130}, fromView));
  EXPECT_EQ(kind, kClosedBox);
  EXPECT_EQ(fromBlock, fromView);
  EXPECT_EQ(fromBlock, (RECT{102, 102, 398, 159}));
}

TEST_F(DetectOnDocument, ABlockSmallerThanTheImageFindsNothing) {
  MonoPage page = MakeBlankPage(kWidth, kHeight);
  Frame(page, 100, 100, 250, 160, 1);
  InstallPageInDocument(page);
  RECT rect;
  Doc().imageInfo.height = kHeight + 1;
  EXPECT_EQ(DetectFieldBox(Doc().pageImage, Doc().imageInfo.stride, kHeight - 1, {200, 130}, rect), kNoBox);
  EXPECT_EQ(DetectFieldBox(HGLOBAL(0), Doc().imageInfo.stride, kHeight - 1, {200, 130}, rect), kNoBox);
}

}  // namespace
}  // namespace tessaly
