/*
 * Checks the conversion of points and rectangles between page pixels and client pixels, done in
 * place. Hand-worked cases pin the exact rounding first. Round trips over many scales, client
 * sizes and scroll origins then check that both directions agree, which is what lets a click find
 * the field drawn under it. Most tests pass their own ViewState; those that use the shared one
 * behind View() reset it.
 */
#include "view/view_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "view/view_scale.h"

namespace tessaly {
namespace {

// zoomScale counts page pixels per 100 client pixels, so a larger number means a smaller picture:
// 200 shows the page at 50 %, 50 at double size.
ViewState Scaled(int16_t zoom, int16_t scrollX = 0, int16_t scrollY = 0) {
  ViewState v;
  v.zoomScale = zoom;
  v.scrollX = scrollX;
  v.scrollY = scrollY;
  return v;
}

// Works on its own copy of p, so a test can map the same point again; MapPageClient itself
// overwrites the points it is given.
POINT Map(POINT p, int direction, int useScroll, SIZE client, const ViewState& v) {
  MapPageClient(&p, 1, direction, useScroll, client, v);
  return p;
}

// Values worked out by hand from the anisotropic set-up:
// client = floor((page - origin) x clientSize / (clientSize x zoom / 100)).
struct KnownCase {
  const char* what;
  ViewState view;
  SIZE client;
  // 1 measures from the scroll origin, for positions; 0 leaves the origin out, for sizes.
  int useScroll;
  POINT page;
  POINT client_point;
  // GoogleTest finds this friend through the argument's type and prints the case name in a failure
  // instead of raw bytes.
  friend void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.what; }
};

class KnownMapping : public ::testing::TestWithParam<KnownCase> {};

// Only this direction has a single answer for each point. When the view shrinks, several page
// pixels share a client pixel, so the way back is checked separately.
TEST_P(KnownMapping, PageToClient) {
  const KnownCase& c = GetParam();
  EXPECT_EQ(Map(c.page, kPageToClient, c.useScroll, c.client, c.view), c.client_point);
}

// The cases fix two rounding rules. The page extent is cut to whole pixels on each axis first, so
// at 226 the point 800, 800 gives 800 x 375 / 847 = 354 but 800 x 500 / 1130 = 353. Quotients then
// round down, not towards zero: page 99 with origin 100 at 50 % is -0.5 and must give -1, or the
// pixels on both sides of the origin would fall together on client 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnownMapping,
    ::testing::Values(
        KnownCase{"actual size is the identity", Scaled(100), {500, 400}, 1, {123, 45}, {123, 45}},
        KnownCase{"50 % with the origin", Scaled(200, 100, 50), {400, 300}, 1, {300, 250}, {100, 100}},
        KnownCase{"50 % as a size ignores the origin", Scaled(200, 100, 50), {400, 300}, 0, {300, 250}, {150, 125}},
        KnownCase{"200 % doubles", Scaled(50), {400, 300}, 1, {10, 7}, {20, 14}},
        // 375 x 226 / 100 = 847 and 500 x 226 / 100 = 1130: the axes differ.
        KnownCase{"fit width 226, far corner", Scaled(226), {375, 500}, 1, {847, 1130}, {375, 500}},
        KnownCase{"fit width 226, axes round apart", Scaled(226), {375, 500}, 1, {800, 800}, {354, 353}},
        KnownCase{"75 %: 700 x 133 / 100 = 931", Scaled(133), {700, 500}, 1, {931, 665}, {700, 500}},
        KnownCase{"negative origin of a short page", Scaled(100, 0, -20), {300, 200}, 1, {0, 0}, {0, 20}},
        KnownCase{"negative origin, shrunk", Scaled(150, -10, -20), {300, 200}, 1, {0, 0}, {6, 13}},
        KnownCase{"points left of the origin", Scaled(200, 100, 100), {400, 300}, 1, {99, 98}, {-1, -1}}));

TEST(MapPageClient, ClientToPageGivesThePagePixelShownThere) {
  // 50 %: client pixel 100 starts at page 300 (100 + 100 x 800 / 400).
  EXPECT_EQ(Map({100, 100}, kClientToPage, 1, {400, 300}, Scaled(200, 100, 50)), (POINT{300, 250}));
  // 200 %: client pixels 20 and 21 both show page pixel 10.
  EXPECT_EQ(Map({20, 14}, kClientToPage, 1, {400, 300}, Scaled(50)), (POINT{10, 7}));
  // 21 x 200 / 400 = 10.5 rounds down to 10, and 22 is the first client pixel to reach 11.
  EXPECT_EQ(Map({21, 15}, kClientToPage, 1, {400, 300}, Scaled(50)), (POINT{10, 7}));
  EXPECT_EQ(Map({22, 16}, kClientToPage, 1, {400, 300}, Scaled(50)), (POINT{11, 8}));
}

TEST(MapPageClient, ConvertsEveryPointOfTheArrayAndRectsAsTwoCorners) {
  ViewState v = Scaled(200, 40, 60);
  SIZE client{400, 300};
  std::vector<POINT> points = {{40, 60}, {240, 260}, {840, 660}};
  MapPageClient(points.data(), 3, kPageToClient, 1, client, v);
  // The first point is the scroll origin and lands on 0, 0; the last is 800 x 600 page pixels
  // further on and lands on the far corner of the client area.
  EXPECT_EQ(points, (std::vector<POINT>{{0, 0}, {100, 100}, {400, 300}}));

  RECT r{40, 60, 240, 260};
  MapRectPageClient(r, kPageToClient, 1, client, v);
  EXPECT_EQ(r, (RECT{0, 0, 100, 100}));
  // The way back is exact only because the corners lie an even number of page pixels from the
  // origin at 50 %.
  MapRectPageClient(r, kClientToPage, 1, client, v);
  EXPECT_EQ(r, (RECT{40, 60, 240, 260}));
}

TEST(MapPageClient, NoPointsOrACountBelowOneChangesNothing) {
  POINT p{7, 9};
  MapPageClient(&p, 0, kPageToClient, 1, {400, 300}, Scaled(200, 5, 5));
  MapPageClient(&p, -1, kPageToClient, 1, {400, 300}, Scaled(200, 5, 5));
  // The count is valid here, so the null pointer alone has to stop the call.
  MapPageClient(nullptr, 2, kPageToClient, 1, {400, 300}, Scaled(200, 5, 5));
  EXPECT_EQ(p, (POINT{7, 9}));
}

TEST(MapPageClient, UsesTheGlobalViewStateByDefault) {
  // The state is shared by the whole test process, so it is set to known values before the test
  // and put back after it. EXPECT carries on after a failure, so the last reset still runs.
  ResetViewState();
  View().zoomScale = 400;
  View().scrollY = 100;
  POINT p{400, 500};
  MapPageClient(&p, 1, kPageToClient, 1, SIZE{200, 200});
  EXPECT_EQ(p, (POINT{100, 100}));
  ResetViewState();
}

TEST(MapPageClient, AnEmptyClientAreaOrHugeValuesStayWithinInt16) {
  POINT p{32767, -32768};
  // An empty client area gives extents of zero to divide by; the point is expected back unchanged.
  MapPageClient(&p, 1, kPageToClient, 1, {0, 0}, Scaled(1));
  EXPECT_EQ(p, (POINT{32767, -32768}));
  POINT q{32767, 32767};
  // One client pixel stands for 32767 / 100 = 327 page pixels, so the product far exceeds int16
  // and must be held at 32767 instead of wrapping to a negative number.
  MapPageClient(&q, 1, kClientToPage, 1, {1, 1}, Scaled(32767));
  EXPECT_EQ(q, (POINT{32767, 32767}));
}

TEST(PageRectPaintedArea, TakesInTheSharedLastPixelOnlyWhenShrinking) {
  // 25 %: page columns 160..163 share client column 40, so a field ending at
  // page 161 is painted up to column 40 inclusive; one ending at 160 is not.
  const SIZE client{320, 240};
  EXPECT_EQ(PageRectPaintedArea(RECT{37, 29, 161, 83}, client, Scaled(400)), (RECT{9, 7, 41, 21}));
  EXPECT_EQ(PageRectPaintedArea(RECT{37, 29, 160, 84}, client, Scaled(400)), (RECT{9, 7, 40, 21}));
  // Magnified or at actual size it is the converted rectangle.
  RECT field{37, 29, 161, 83};
  for (int16_t zoom : {100, 50, 25}) {
    RECT converted = field;
    MapRectPageClient(converted, kPageToClient, 1, client, Scaled(zoom, 5, 7));
    EXPECT_EQ(PageRectPaintedArea(field, client, Scaled(zoom, 5, 7)), converted) << zoom;
  }
}

TEST(ViewState, ResetGivesActualSizeFitWidthAndNoScroll) {
  // Each field differs from its reset value, so one that the reset missed would show.
  View() = ViewState{300, 4, 12, -9};
  ResetViewState();
  EXPECT_EQ(View(), (ViewState{100, 1, 0, 0}));
}

// Round trips at every scale the View menu offers, and at computed ones, with
// and without the scroll origin.
struct RoundTripCase {
  int16_t zoom;
  SIZE client;
  int16_t scrollX;
  int16_t scrollY;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << "zoom " << c.zoom << " client " << c.client.cx << "x" << c.client.cy << " scroll " << c.scrollX << ","
        << c.scrollY;
  }
};

// Turns the current case into mapping calls, so that each test names only the point and whether
// the scroll origin counts.
class MappingRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
  ViewState view() const { return Scaled(GetParam().zoom, GetParam().scrollX, GetParam().scrollY); }
  SIZE client() const { return GetParam().client; }
  POINT toClient(POINT p, int useScroll) const { return Map(p, kPageToClient, useScroll, client(), view()); }
  POINT toPage(POINT p, int useScroll) const { return Map(p, kClientToPage, useScroll, client(), view()); }
  bool magnifies() const {  // every page pixel gets at least one client pixel on both axes
    // Compares the extents after the division by 100, since those are what the mapping divides by.
    return client().cx * GetParam().zoom / 100 <= client().cx && client().cy * GetParam().zoom / 100 <= client().cy;
  }
};

// At 50 % without scroll, page 43 is shown at client 21, which maps back to 42, the first of the
// two pixels shown there. Pixel 41 must then map to 20, which proves that 42 is the first.
// Starting at -50 covers points before the page, where rounding down and rounding towards zero
// differ.
TEST_P(MappingRoundTrip, PageToClientToPageFindsThePixelOrTheFirstOneSharingItsClientPixel) {
  for (int useScroll : {1, 0}) {
    for (int16_t v = -50; v < 2600; v += 7) {
      POINT page{v, int16_t(v / 2 + 3)};
      POINT shown = toClient(page, useScroll);
      POINT back = toPage(shown, useScroll);
      EXPECT_EQ(toClient(back, useScroll), shown) << "page " << page.x << "," << page.y << " scroll " << useScroll;
      if (magnifies()) {
        EXPECT_EQ(back, page);
        continue;
      }
      EXPECT_LE(back.x, page.x);
      EXPECT_LE(back.y, page.y);
      POINT before = toClient({int16_t(back.x - 1), int16_t(back.y - 1)}, useScroll);
      EXPECT_LT(before.x, shown.x) << "not the first page column at client column " << shown.x;
      EXPECT_LT(before.y, shown.y) << "not the first page row at client row " << shown.y;
    }
  }
}

TEST_P(MappingRoundTrip, EveryClientPixelOfADrawnSpanShowsPartOfThatSpan) {
  // A field drawn over page [a, b) covers client [map(a), map(b)). Client
  // pixel d shows the page pixels [back(d), max(back(d) + 1, back(d + 1))):
  // a click on any drawn pixel must meet the field, and when the view
  // magnifies, land inside it.
  for (int16_t a = -30; a < 1500; a += 37) {
    // Spans are at least 17 pixels long, so even at 400, four page pixels to one client pixel, the
    // drawn rectangle is not empty.
    int16_t b = int16_t(a + 1 + a % 23 + 23);
    RECT drawn{a, a, b, b};
    MapRectPageClient(drawn, kPageToClient, 1, client(), view());
    ASSERT_LT(drawn.left, drawn.right);
    ASSERT_LT(drawn.top, drawn.bottom);
    for (int16_t d = drawn.left; d < drawn.right; ++d) {
      int16_t first = toPage({d, 0}, 1).x;
      // When magnified, neighbouring client pixels can map to the same page pixel; without the
      // minimum of one the span would be empty and meet nothing.
      int16_t end = std::max<int16_t>(int16_t(first + 1), toPage({int16_t(d + 1), 0}, 1).x);
      EXPECT_TRUE(first < b && end > a) << "client column " << d << " shows " << first << ".." << end;
      // Shrunk, the first drawn pixel may begin before the field: at 400 without scroll, a = 7 is
      // drawn from client 1, which shows pages 4 to 7. So landing inside can be asked only when
      // magnifying.
      if (magnifies()) {
        EXPECT_TRUE(first >= a && first < b) << "client column " << d;
      }
    }
    for (int16_t d = drawn.top; d < drawn.bottom; ++d) {
      int16_t first = toPage({0, d}, 1).y;
      int16_t end = std::max<int16_t>(int16_t(first + 1), toPage({0, int16_t(d + 1)}, 1).y);
      EXPECT_TRUE(first < b && end > a) << "client row " << d << " shows " << first << ".." << end;
      if (magnifies()) {
        EXPECT_TRUE(first >= a && first < b) << "client row " << d;
      }
    }
  }
}

TEST_P(MappingRoundTrip, SizesMapLikeDifferencesAtOriginZero) {
  // Without the origin a size maps as a position measured from the page's
  // top-left corner; with it, the origin's own pixel lands on client 0.
  POINT origin{GetParam().scrollX, GetParam().scrollY};
  // This holds for the negative origins among the cases too, where the origin lies outside the
  // page.
  EXPECT_EQ(toClient(origin, 1), (POINT{0, 0}));
  for (int16_t s = 0; s < 2000; s += 13) {
    POINT size{s, s};
    ViewState unscrolled = Scaled(GetParam().zoom);
    EXPECT_EQ(toClient(size, 0), Map(size, kPageToClient, 1, client(), unscrolled));
  }
}

TEST_P(MappingRoundTrip, TheWholeClientAreaShowsClientTimesScaleOver100PagePixels) {
  POINT corner = toPage({client().cx, client().cy}, 0);
  // The division drops the fraction: 375 x 226 / 100 is 847, not 847.5.
  EXPECT_EQ(corner.x, client().cx * GetParam().zoom / 100);
  EXPECT_EQ(corner.y, client().cy * GetParam().zoom / 100);
}

std::vector<RoundTripCase> RoundTripCases() {
  std::vector<RoundTripCase> cases;
  std::vector<int16_t> zooms;
  // Starts at 2 because the two choices below it, full page and fit width, have no fixed scale;
  // the computed values in the next line stand in for them.
  for (int16_t index = 2; index <= kZoomActualSize; ++index) zooms.push_back(FixedZoomScale(index));
  for (int16_t computed : {226, 341, 57, 100, 25}) zooms.push_back(computed);  // fit width, full page, magnified
  for (int16_t zoom : zooms) {
    cases.push_back({zoom, {375, 500}, 0, 0});
    // The odd sizes make the extents round, as in 1001 x 133 / 100 = 1331, and the next case adds
    // negative origins.
    cases.push_back({zoom, {1001, 683}, 217, 1450});
    cases.push_back({zoom, {640, 480}, -12, -40});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScale, MappingRoundTrip, ::testing::ValuesIn(RoundTripCases()));

}  // namespace
}  // namespace tessaly
