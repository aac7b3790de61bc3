// Box detection against an independent, plainly written second implementation
// (tests/tools/box_detection_reference.*): both run on the same pages and
// points, and every point where their kind or rectangle differ is reported.
// The reference itself is first checked on hand-made pages whose results are
// worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "resources/samples/mono_page.h"
#include "tests/tools/box_detection_reference.h"
#include "tools/box_detection.h"

namespace tessaly {
namespace {

int16_t HeightLimit(const MonoPage& page) { return int16_t(page.height - 1); }

// Sets a pixel by its bit address, pad bits past the width included.
void SetRawInk(MonoPage& page, int32_t x, int32_t y) {
  page.bits[size_t(y) * size_t(page.stride) + size_t(x >> 3)] &= uint8_t(~(0x80 >> (x & 7)));
}

void Erase(MonoPage& page, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) SetInk(page, x, y, false);
}

std::string Describe(int kind, const RECT& r) {
  std::ostringstream out;
  out << "kind " << kind;
  if (kind != 0) out << " (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
  return out.str();
}

// Runs both implementations on each point and keeps what differs.
class Comparison {
 public:
  explicit Comparison(std::string pageName) : pageName_(std::move(pageName)) {}

  // heightLimit is the page height less one unless given.
  void at(const MonoPage& page, POINT point, int16_t heightLimit = -1) {
    if (heightLimit < 0) heightLimit = HeightLimit(page);
    RECT product{}, expected{};
    const int productKind = DetectFieldBox(page.view(), heightLimit, point, product);
    const int expectedKind = reference::DetectFieldBox(page.view(), heightLimit, point, expected);
    ++points_;
    ++kinds_[expectedKind];
    if (productKind == expectedKind && (expectedKind == 0 || product == expected)) return;
    std::ostringstream out;
    out << pageName_ << " at (" << point.x << ", " << point.y << "), height limit " << heightLimit << ": product "
        << Describe(productKind, product) << ", reference " << Describe(expectedKind, expected);
    differences_.push_back(out.str());
  }

  int points() const { return points_; }
  int kindCount(int kind) const { return kinds_[kind]; }
  const std::vector<std::string>& differences() const { return differences_; }

 private:
  std::string pageName_;
  int points_ = 0;
  int kinds_[3] = {};
  std::vector<std::string> differences_;
};

// Asserts agreement and says how much was compared. `findsBoxes`: the points
// were chosen where boxes are, so both kinds must be among the results.
void ExpectAgreement(const std::vector<Comparison>& runs, bool findsBoxes = true) {
  int points = 0, kinds[3] = {}, differences = 0;
  std::string listing;
  for (const Comparison& run : runs) {
    points += run.points();
    for (int k = 0; k < 3; ++k) kinds[k] += run.kindCount(k);
    for (const std::string& d : run.differences()) {
      if (++differences <= 20) listing += "  " + d + "\n";
    }
  }
  std::cout << "[ compared ] " << points << " points: " << kinds[0] << " none, " << kinds[1] << " underline, "
            << kinds[2] << " closed; " << differences << " differ\n";
  EXPECT_EQ(differences, 0) << listing;
  if (!findsBoxes) return;
  // A comparison where nearly everything is "no box" would prove little.
  EXPECT_GT(kinds[1], points / 50);
  EXPECT_GT(kinds[2], points / 50);
}

// ---------------------------------------------------------------------------
// The reference on pages whose answers are known.

struct KnownCase {
  const char* name;
  std::function<void(MonoPage&)> draw;
  POINT click;
  int kind;
  RECT rect;  // unused for kind 0
};

void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }

class ReferenceKnownCase : public testing::TestWithParam<KnownCase> {};

TEST_P(ReferenceKnownCase, GivesTheWorkedOutResult) {
  const KnownCase& c = GetParam();
  MonoPage page = MakeBlankPage(800, 600);
  c.draw(page);
  RECT rect{};
  const int kind = reference::DetectFieldBox(page.view(), HeightLimit(page), c.click, rect);
  ASSERT_EQ(kind, c.kind);
  if (kind != 0) {
    EXPECT_EQ(rect, c.rect) << Describe(kind, rect);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReferenceKnownCase,
    testing::Values(
        KnownCase{"box_1px", [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 1); }, {200, 130}, 2, {101, 101, 249, 159}},
        KnownCase{"box_2px", [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 2); }, {200, 130}, 2, {102, 102, 248, 158}},
        KnownCase{"box_3px", [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 3); }, {200, 130}, 2, {103, 103, 247, 157}},
        // Wider than a third of the page: the bottom comes from the side lines.
        KnownCase{
            "large_box", [](MonoPage& p) { Frame(p, 100, 100, 400, 160, 2); }, {200, 130}, 2, {102, 102, 398, 159}},
        KnownCase{"box_20", [](MonoPage& p) { Frame(p, 100, 100, 120, 120, 1); }, {110, 110}, 2, {101, 101, 119, 119}},
        KnownCase{
            "narrow_15", [](MonoPage& p) { Frame(p, 100, 100, 115, 160, 1); }, {107, 130}, 2, {101, 101, 114, 159}},
        KnownCase{"narrow_14", [](MonoPage& p) { Frame(p, 100, 100, 114, 160, 1); }, {107, 130}, 0, {}},
        KnownCase{
            "rule_1px", [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 1); }, {250, 180}, 1, {99, 150, 302, 200}},
        KnownCase{
            "rule_2px", [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 2); }, {250, 180}, 1, {99, 150, 302, 200}},
        KnownCase{"rule_41", [](MonoPage& p) { HorizontalLine(p, 230, 270, 200, 1); }, {250, 180}, 0, {}},
        KnownCase{"rule_100_below",
                  [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 1); },
                  {250, 100},
                  1,
                  {99, 150, 302, 200}},
        KnownCase{"rule_101_below", [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 1); }, {250, 99}, 0, {}},
        KnownCase{"click_below_rule", [](MonoPage& p) { HorizontalLine(p, 100, 400, 200, 1); }, {250, 210}, 0, {}},
        KnownCase{"tall_label",
                  [](MonoPage& p) {
                    HorizontalLine(p, 200, 400, 200, 1);
                    FillInk(p, 150, 120, 152, 190);
                  },
                  {300, 180},
                  1,
                  {199, 119, 352, 200}},
        KnownCase{"short_label",
                  [](MonoPage& p) {
                    HorizontalLine(p, 200, 400, 200, 1);
                    FillInk(p, 150, 170, 152, 190);
                  },
                  {300, 180},
                  1,
                  {199, 150, 352, 200}},
        KnownCase{"rule_80_above",
                  [](MonoPage& p) {
                    HorizontalLine(p, 200, 400, 200, 1);
                    HorizontalLine(p, 200, 400, 120, 1);
                  },
                  {300, 180},
                  1,
                  {199, 150, 352, 200}},
        KnownCase{"rule_40_above",
                  [](MonoPage& p) {
                    HorizontalLine(p, 200, 400, 200, 1);
                    HorizontalLine(p, 200, 400, 160, 1);
                  },
                  {300, 180},
                  1,
                  {199, 170, 352, 200}},
        KnownCase{"nothing", [](MonoPage&) {}, {300, 300}, 0, {}}));

// Which finder answers, for pages where the other one would find something.
struct FinderCase {
  const char* name;
  std::function<void(MonoPage&)> draw;
  POINT click;
  bool closedBox;  // whether the closed-box finder finds a box
};

void PrintTo(const FinderCase& c, std::ostream* os) { *os << c.name; }

class ReferenceClosedBoxFinder : public testing::TestWithParam<FinderCase> {};

TEST_P(ReferenceClosedBoxFinder, FindsOrNot) {
  const FinderCase& c = GetParam();
  MonoPage page = MakeBlankPage(800, 600);
  c.draw(page);
  RECT rect{};
  EXPECT_EQ(reference::FindClosedBox(page.view(), HeightLimit(page), c.click, rect) != 0, c.closedBox);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReferenceClosedBoxFinder,
    testing::Values(
        // Left line of the box 100..250 x 100..160 broken between the click row and the top.
        FinderCase{"gap_7_rows",
                   [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 1), Erase(p, 100, 110, 100, 116); },
                   {200, 130},
                   true},
        FinderCase{"gap_8_rows",
                   [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 1), Erase(p, 100, 110, 100, 117); },
                   {200, 130},
                   false},
        // Right under the top line the trace stops 8 rows short, which the corner test still allows.
        FinderCase{"gap_8_rows_under_top",
                   [](MonoPage& p) { Frame(p, 100, 100, 250, 160, 1), Erase(p, 100, 101, 100, 108); },
                   {200, 130},
                   true},
        FinderCase{"bottom_199_below", [](MonoPage& p) { Frame(p, 100, 100, 250, 329, 1); }, {200, 130}, true},
        FinderCase{"bottom_200_below", [](MonoPage& p) { Frame(p, 100, 100, 250, 330, 1); }, {200, 130}, false}));

// ---------------------------------------------------------------------------
// The product against the reference.

TEST(BoxDetectionDifferential, SampleFormsOnAGridAndAtRandomPoints) {
  std::vector<Comparison> runs;
  std::mt19937 random(20261222);
  for (int dpi : {200, 300}) {
    const MonoPage page = MakeSampleForm(dpi);
    Comparison& run = runs.emplace_back("sample form " + std::to_string(dpi) + " dpi");
    const int step = dpi / 4;  // a quarter of an inch
    for (int y = step / 2; y < page.height; y += step)
      for (int x = step / 3; x < page.width; x += step) run.at(page, POINT{int16_t(x), int16_t(y)});
    std::uniform_int_distribution<int> xs(0, page.width - 1), ys(0, page.height - 1);
    for (int i = 0; i < 500; ++i) run.at(page, POINT{int16_t(xs(random)), int16_t(ys(random))});
  }
  ExpectAgreement(runs);
}

// A small page of frames, rules, labels and dust, with the points to try:
// random ones over and around the page, and ones inside each frame and just
// above each rule, where the finders have something to follow.
struct RandomPage {
  MonoPage page;
  std::vector<POINT> points;
};

RandomPage MakeRandomPage(uint32_t seed) {
  std::mt19937 random(seed);
  auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  const int width = pick(40, 420), height = pick(30, 330);
  const int stride = MonochromeStride(width) + 2 * pick(0, 1);  // sometimes wider rows than needed
  RandomPage result{MakeBlankPage(width, height, stride), {}};
  MonoPage& page = result.page;
  auto inside = [&](int left, int top, int right, int bottom) {
    if (right - left < 2 || bottom - top < 2) return;
    result.points.push_back(POINT{int16_t(pick(left + 1, right - 1)), int16_t(pick(top + 1, bottom - 1))});
  };

  for (int i = pick(0, 6); i > 0; --i) {  // frames, some with a gap in one line
    const int left = pick(-10, width), top = pick(-10, height);
    const int right = left + pick(8, 260), bottom = top + pick(8, 220), thickness = pick(1, 3);
    Frame(page, left, top, right, bottom, thickness);
    if (pick(0, 3) == 0) Erase(page, left, top + pick(1, 40), left + thickness, top + pick(1, 50));
    if (pick(0, 3) == 0) Erase(page, left + pick(1, 60), bottom - 2, left + pick(1, 80), bottom);
    inside(left, top, right, bottom);
    inside(left, top, right, bottom);
  }
  for (int i = pick(0, 5); i > 0; --i) {  // rules, a few slanted a little
    const int left = pick(-10, width), right = left + pick(10, 320), y = pick(0, height), thickness = pick(1, 2);
    const int slant = pick(0, 2) == 0 ? pick(-6, 6) : 0;
    const int pieces = slant ? 6 : 1, pieceWidth = (right - left) / pieces + 1;
    for (int k = 0; k < pieces; ++k)
      HorizontalLine(page, left + k * pieceWidth, left + (k + 1) * pieceWidth, y + slant * k / pieces, thickness);
    result.points.push_back(POINT{int16_t(pick(left, right)), int16_t(y - pick(0, 60))});
    result.points.push_back(POINT{int16_t(pick(left, right)), int16_t(y - pick(0, 8))});
  }
  for (int i = pick(0, 3); i > 0; --i) {  // hand-drawn frames: lines that wander a row, with burrs and gaps
    const int left = pick(-5, width - 10), top = pick(-5, height - 10);
    const int right = left + pick(10, 240), bottom = top + pick(10, 200);
    auto wobbly = [&](bool horizontal, int fixed, int from, int to) {
      int offset = 0;
      for (int t = from; t <= to; ++t) {
        const int roll = pick(0, 19);
        if (roll == 0) offset = std::max(-2, offset - 1);
        if (roll == 1) offset = std::min(2, offset + 1);
        if (roll == 2) t += pick(1, 9);  // a gap
        const int burr = roll == 3 ? -1 : roll == 4 ? 1 : 0;
        const bool fork = roll == 5;  // ink on both sides of the line but not on it
        for (int b : {fork ? -1 : 0, fork ? 1 : burr}) {
          if (horizontal)
            SetInk(page, t, fixed + offset + b);
          else
            SetInk(page, fixed + offset + b, t);
        }
      }
    };
    wobbly(true, top, left, right);
    wobbly(true, bottom, left, right);
    wobbly(false, left, top, bottom);
    wobbly(false, right, top, bottom);
    inside(left, top, right, bottom);
    inside(left, top, right, bottom);
  }
  for (int i = pick(0, 2); i > 0; --i) {  // a rule with label strokes in front of it
    const int y = pick(15, height), start = pick(0, width / 2), end = start + pick(30, 300);
    HorizontalLine(page, start, end, y, 1);
    for (int x = start - pick(1, 20), k = pick(1, 4); k > 0; --k, x -= pick(60, 100))
      VerticalLine(page, x, y - pick(12, 90), y - pick(8, 11), pick(1, 3));
    result.points.push_back(POINT{int16_t(pick(start, end)), int16_t(y - pick(0, 30))});
  }
  if (pick(0, 2) == 0) {  // a rule from the left edge, clicked at and left of column 0
    const int y = pick(2, height), start = pick(0, 3);
    HorizontalLine(page, start, start + pick(20, 200), y, 1);
    result.points.push_back(POINT{int16_t(pick(-5, 3)), int16_t(y - pick(0, 6))});
  }
  for (int i = pick(0, 3); i > 0; --i) {  // short vertical strokes
    const int x = pick(0, width), top = pick(0, height);
    VerticalLine(page, x, top, top + pick(3, 120), pick(1, 3));
  }
  static const char* const kTexts[] = {"NAME", "DATE", "A1", "TOTAL AMOUNT", "X", "ZIP CODE"};
  for (int i = pick(0, 3); i > 0; --i) Label(page, pick(-5, width), pick(-5, height), kTexts[pick(0, 5)], pick(1, 3));
  Speckle(page, seed, pick(0, width * height / 400));
  // Ink in the pad bits past the width: a line there is followed like any other.
  if (stride * 8 > width && pick(0, 2) == 0) {
    const int x = pick(width, stride * 8 - 1), top = pick(1, height - 1), bottom = pick(top, height - 1);
    for (int y = top; y <= bottom; ++y) SetRawInk(page, x, y);
    for (int xx = pick(0, width - 1); xx <= x; ++xx) SetRawInk(page, xx, top);
  }

  for (int i = 0; i < 6; ++i)
    result.points.push_back(POINT{int16_t(pick(-6, stride * 8 + 6)), int16_t(pick(-6, height + 6))});
  return result;
}

TEST(BoxDetectionDifferential, RandomSmallPages) {
  std::vector<Comparison> runs;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    const RandomPage random = MakeRandomPage(seed);
    Comparison& run = runs.emplace_back("random page " + std::to_string(seed));
    for (POINT point : random.points) run.at(random.page, point);
  }
  ExpectAgreement(runs);
}

// The exported pixel test answers with the bounds the last detection set.
TEST(BoxDetectionDifferential, PixelTestAfterADetection) {
  int compared = 0, differences = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const MonoPage page = MakeRandomPage(seed).page;
    const int16_t rowBits = int16_t(page.stride * 8);
    for (int16_t heightLimit : {HeightLimit(page), int16_t(page.height / 2)}) {
      RECT unused{};
      DetectFieldBox(page.view(), heightLimit, POINT{int16_t(page.width / 2), int16_t(page.height / 2)}, unused);
      for (int y = -2; y <= page.height; ++y)
        for (int x = -2; x <= rowBits + 1; ++x) {
          const bool paper = IsPaperPixel(page.bits.data(), int16_t(x), int16_t(y), rowBits) == 1;
          ++compared;
          if (paper == reference::IsInk(page.view(), heightLimit, int16_t(x), int16_t(y))) {
            if (++differences <= 10) ADD_FAILURE() << "page " << seed << " pixel (" << x << ", " << y << ")";
          }
        }
    }
  }
  std::cout << "[ compared ] " << compared << " pixels; " << differences << " differ\n";
  EXPECT_EQ(differences, 0);
}

// Coordinates at, next to and far beyond 0 and each of the given ends.
std::vector<int> EdgeCoordinates(std::initializer_list<int> ends) {
  std::vector<int> values = {-32768, -20000, -300, -9, -2, -1, 0, 1, 2, 3, 5, 9, 20000, 32767};
  for (int end : ends)
    for (int offset : {-3, -2, -1, 0, 1, 9}) values.push_back(end + offset);
  return values;
}

TEST(BoxDetectionDifferential, ClicksAtAndBeyondThePageEdges) {
  std::vector<Comparison> runs;
  std::vector<std::pair<std::string, MonoPage>> pages;
  pages.emplace_back("sample form 200 dpi", MakeSampleForm(200));
  for (uint32_t seed : {3u, 40u, 123u})
    pages.emplace_back("random page " + std::to_string(seed), MakeRandomPage(seed).page);
  {
    // Ink right against every edge: frames on the outermost pixels and rules on the first and last rows.
    MonoPage page = MakeBlankPage(120, 90, 18);
    Frame(page, 0, 0, 119, 89, 2);
    Frame(page, 1, 1, 40, 30, 1);
    HorizontalLine(page, 0, 119, 2, 1);
    HorizontalLine(page, 0, 119, 87, 1);
    for (int y = 0; y < 90; ++y) SetRawInk(page, 143, y);
    pages.emplace_back("edge page", std::move(page));
  }
  for (const auto& [name, page] : pages) {
    Comparison& run = runs.emplace_back(name);
    const int rowBits = page.stride * 8;
    std::vector<int> xs = EdgeCoordinates({page.width, rowBits}), ys = EdgeCoordinates({page.height});
    xs.push_back(page.width / 2);
    ys.push_back(page.height / 2);
    for (int y : ys)
      for (int x : xs) run.at(page, POINT{int16_t(x), int16_t(y)});
  }
  {
    // The widest page a 16-bit width allows: stride x 8 is 32768, which as a
    // 16-bit bound is negative, so no pixel counts as ink.
    MonoPage page = MakeBlankPage(32760, 24);
    Frame(page, 100, 2, 300, 20, 1);
    HorizontalLine(page, 32000, 32700, 20, 1);
    Comparison& run = runs.emplace_back("page 32760 wide");
    for (POINT point : {POINT{200, 10}, POINT{32300, 12}, POINT{32759, 12}, POINT{-1, 0}, POINT{1, 1}})
      run.at(page, point);
  }
  // Other height limits: rows from the limit on are paper; a limit past the
  // page reads nothing beyond it.
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    const RandomPage random = MakeRandomPage(seed);
    Comparison& run = runs.emplace_back("random page " + std::to_string(seed));
    const int height = random.page.height;
    for (int limit : {0, 1, height / 2, height - 2, height, height + 40, 32767})
      for (POINT point : random.points) run.at(random.page, point, int16_t(limit));
  }
  ExpectAgreement(runs, false);
}

}  // namespace
}  // namespace tessaly
