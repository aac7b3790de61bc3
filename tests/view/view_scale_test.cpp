/*
 * Checks how the view's scale is chosen: the space left in a window once its panes are taken off,
 * the two scales computed to fit that space, and the commands that pick or step between scales.
 * Each function under test takes a ViewState and returns a new value, so tests can feed one result
 * into the next call. Scales are whole numbers with 100 as actual size, and larger ones show the
 * page smaller.
 */
#include "view/view_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tessaly {
namespace {

constexpr ViewPanes kNoPanes{};
// The first flag is the ruler, the one pane that takes space from both axes, 25 pixels each.
constexpr ViewPanes kRulerOnly{true, false, false, false};
constexpr ViewPanes kAllPanes{true, true, true, true};

// Fit width is the default choice, so most fit tests need to name only the scroll origin.
ViewState WithScroll(int16_t x, int16_t y, int16_t zoom = 100, int16_t index = kZoomFitWidth) {
  return ViewState{zoom, index, x, y};
}

TEST(AvailableViewSpace, EachShownPaneTakesItsShare) {
  struct Case {
    ViewPanes panes;
    ViewSpace expected;
  };
  // One pixel comes off each axis before the panes, so 801 x 601 leaves 800 x 600. With all panes
  // the height is 600 - 25 - 27 - 20 - 64 = 464.
  const RECT client{0, 0, 801, 601};
  for (Case c : {Case{kNoPanes, {800, 600}}, Case{kRulerOnly, {775, 575}},
                 Case{{false, true, false, false}, {800, 573}}, Case{{false, false, true, false}, {800, 580}},
                 Case{{false, false, false, true}, {800, 536}}, Case{kAllPanes, {775, 464}}}) {
    ViewSpace space = AvailableViewSpace(client, c.panes);
    EXPECT_EQ(space.width, c.expected.width);
    EXPECT_EQ(space.height, c.expected.height);
  }
  // Only the size of the rectangle counts, not where it is.
  ViewSpace moved = AvailableViewSpace(RECT{100, 50, 901, 651}, kNoPanes);
  EXPECT_EQ(moved.width, 800);
  EXPECT_EQ(moved.height, 600);
}

TEST(FitWindowWidth, AnEightHundredFiftyPixelPageInAFourHundredOnePixelWindowWithTheRuler) {
  // 401 - 1 - 25 = 375 pixels; 850 x 100 / 375 = 226.
  ViewState v = FitWindowWidth(WithScroll(70, 0), SIZE{850, 1100}, RECT{0, 0, 401, 700}, kRulerOnly);
  // 85000 / 375 is 226.67 and the fraction is dropped. The page's whole width now fits, so the
  // sideways scroll of 70 goes back to 0.
  EXPECT_EQ(v.zoomScale, 226);
  EXPECT_EQ(v.scrollX, 0);
  EXPECT_EQ(v.zoomIndex, kZoomFitWidth);
}

TEST(FitWindowWidth, NeverMagnifiesWhileFullPageDoes) {
  const RECT client{0, 0, 801, 701};  // 800 x 700 available
  const SIZE page{300, 400};
  // 300 x 100 / 800 = 37 would enlarge the page, so fit width holds the scale at 100.
  EXPECT_EQ(FitWindowWidth(ViewState{}, page, client, kNoPanes).zoomScale, 100);
  // max(300 x 100 / 800, 400 x 100 / 700) = max(37, 57).
  EXPECT_EQ(FitFullPage(ViewState{}, page, client, kNoPanes).zoomScale, 57);
}

TEST(FitWindowWidth, PullsTheOriginBackSoTheViewEndsAtThePageBottom) {
  // 1000 pixels wide available, page 2000 x 3000: zoom 200; 500 rows shown
  // cover 1000 page rows.
  const RECT client{0, 0, 1001, 501};
  const SIZE page{2000, 3000};
  struct Case {
    int16_t scrollY;
    int16_t expected;
  };
  // The last useful origin is 3000 - 1000 = 2000: 2000 stays and 2001 is pulled back. An origin
  // above the page, -30, is left as it is, since only the bottom end is limited here.
  for (Case c : {Case{0, 0}, Case{2000, 2000}, Case{2001, 2000}, Case{2900, 2000}, Case{-30, -30}}) {
    ViewState v = FitWindowWidth(WithScroll(0, c.scrollY), page, client, kNoPanes);
    EXPECT_EQ(v.zoomScale, 200);
    EXPECT_EQ(v.scrollY, c.expected) << "from " << c.scrollY;
  }
  // A page shorter than the view goes to the top, not above it.
  EXPECT_EQ(FitWindowWidth(WithScroll(0, 40), SIZE{2000, 900}, client, kNoPanes).scrollY, 0);
}

TEST(FitFullPage, TakesTheTighterAxisAndResetsTheOrigin) {
  const RECT client{0, 0, 1001, 501};  // 1000 x 500 available
  ViewState tall = FitFullPage(WithScroll(30, 40), SIZE{2550, 3300}, client, kNoPanes);
  EXPECT_EQ(tall.zoomScale, 660);  // 3300 x 100 / 500 beats 2550 x 100 / 1000
  EXPECT_EQ(tall.scrollX, 0);
  EXPECT_EQ(tall.scrollY, 0);
  // 4000 x 100 / 1000 = 400 beats 1000 x 100 / 500 = 200, so this time the width decides.
  ViewState wide = FitFullPage(ViewState{}, SIZE{4000, 1000}, client, kNoPanes);
  EXPECT_EQ(wide.zoomScale, 400);
}

TEST(FitScales, ATinyWindowOrPageStaysWithinAUsableScale) {
  // The ruler takes more than the window is wide: no division by zero, no
  // int16 overflow, and the scale stays positive.
  for (RECT client : {RECT{0, 0, 20, 20}, RECT{0, 0, 26, 300}, RECT{0, 0, 1, 1}}) {
    ViewState fit = FitWindowWidth(ViewState{}, SIZE{2550, 3300}, client, kAllPanes);
    // The widths left are negative or zero. Even one pixel would give 2550 x 100 = 255000, beyond
    // int16, so the largest int16 is expected.
    EXPECT_EQ(fit.zoomScale, INT16_MAX);
    ViewState full = FitFullPage(ViewState{}, SIZE{2550, 3300}, client, kAllPanes);
    EXPECT_EQ(full.zoomScale, INT16_MAX);
  }
  // The other end: 1 x 100 / 2000 is 0 in whole numbers, and the scale is raised to 1 because
  // later mappings divide by extents made from it.
  EXPECT_EQ(FitFullPage(ViewState{}, SIZE{1, 1}, RECT{0, 0, 2001, 2001}, kNoPanes).zoomScale, 1);
}

TEST(ScaleCommand, ChoosingTheActiveScaleOrHavingNoPageChangesNothing) {
  ViewState actual{100, kZoomActualSize, 0, 0};
  EXPECT_FALSE(ScaleCommandApplies(actual, kCmdActualSize, true));
  EXPECT_TRUE(ScaleCommandApplies(actual, kCmdScale50, true));
  EXPECT_FALSE(ScaleCommandApplies(actual, kCmdScale50, false));
  ViewState fit{226, kZoomFitWidth, 0, 0};
  EXPECT_FALSE(ScaleCommandApplies(fit, kCmdFitWidth, true));
  EXPECT_TRUE(ScaleCommandApplies(fit, kCmdFullPage, true));
  // These commands pick no scale, so they neither apply nor alter the state, even when
  // ApplyScaleCommand is called directly.
  for (uint16_t other : {uint16_t(189), kCmdToolbar, kCmdRuler, kCmdZoomIn, kCmdZoomOut}) {
    EXPECT_FALSE(ScaleCommandApplies(fit, other, true)) << other;
    EXPECT_EQ(ApplyScaleCommand(fit, other, SIZE{850, 1100}, RECT{0, 0, 401, 700}, kRulerOnly), fit) << other;
  }
}

TEST(ScaleCommand, FixedScalesKeepTheOriginAndComputedOnesFitTheWindow) {
  struct Case {
    uint16_t command;
    int16_t zoomScale;
  };
  const ViewState from{226, kZoomFitWidth, 15, 300};
  for (Case c : {Case{kCmdScale25, 400}, Case{kCmdScale33, 300}, Case{kCmdScale50, 200}, Case{kCmdScale66, 150},
                 Case{kCmdScale75, 133}, Case{kCmdActualSize, 100}}) {
    ViewState v = ApplyScaleCommand(from, c.command, SIZE{850, 1100}, RECT{0, 0, 401, 700}, kRulerOnly);
    // For the fixed scales the command number less 190 is the zoom index, so the two numberings
    // must be kept in step. The origin 15, 300 stays even though the scale changes.
    EXPECT_EQ(v, (ViewState{c.zoomScale, int16_t(c.command - 190), 15, 300})) << c.command;
  }
  ViewState full = ApplyScaleCommand(from, kCmdFullPage, SIZE{850, 1100}, RECT{0, 0, 401, 700}, kRulerOnly);
  // 850 x 100 / 375 = 226 against 1100 x 100 / 674 = 163.
  EXPECT_EQ(full, (ViewState{226, kZoomFullPage, 0, 0}));
  ViewState fit = ApplyScaleCommand(ViewState{400, 2, 15, 0}, kCmdFitWidth, SIZE{850, 1100}, RECT{0, 0, 401, 700},
                                    kRulerOnly);
  EXPECT_EQ(fit, (ViewState{226, kZoomFitWidth, 0, 0}));
}

TEST(ZoomStep, StepsThroughTheChoicesAndStopsAtBothEnds) {
  std::vector<int16_t> zoomedIn;
  // The scale of 100 does not belong to full page in this window. It shows that stepping goes by
  // zoomIndex and not by the current scale.
  ViewState v{100, kZoomFullPage, 0, 0};
  const SIZE page{850, 1100};
  const RECT client{0, 0, 401, 700};
  // ZoomStepCommand returns 0 when there is no further step, and that ends the loop.
  for (uint16_t command; (command = ZoomStepCommand(v, kCmdZoomIn, true)) != 0;) {
    // A command that did not apply would leave v unchanged and the loop would not end, so the test
    // stops here instead.
    ASSERT_TRUE(ScaleCommandApplies(v, command, true));
    v = ApplyScaleCommand(v, command, page, client, kRulerOnly);
    zoomedIn.push_back(v.zoomScale);
  }
  // The order follows the list of choices, not the size of the picture: after fit width at 226
  // comes 400, which shows the page smaller.
  EXPECT_EQ(zoomedIn, (std::vector<int16_t>{226, 400, 300, 200, 150, 133, 100}));
  EXPECT_EQ(v.zoomIndex, kZoomActualSize);

  std::vector<int16_t> zoomedOut;
  for (uint16_t command; (command = ZoomStepCommand(v, kCmdZoomOut, true)) != 0;) {
    v = ApplyScaleCommand(v, command, page, client, kRulerOnly);
    // Indexes are recorded here because fit width and full page both come to 226 in this window
    // and their scales could not tell them apart.
    zoomedOut.push_back(v.zoomIndex);
  }
  EXPECT_EQ(zoomedOut, (std::vector<int16_t>{6, 5, 4, 3, 2, 1, 0}));
}

TEST(ZoomStep, InAtActualSizeOutAtFullPageAndWithoutAPageDoNothing) {
  EXPECT_EQ(ZoomStepCommand(ViewState{100, kZoomActualSize, 0, 0}, kCmdZoomIn, true), 0);
  EXPECT_EQ(ZoomStepCommand(ViewState{341, kZoomFullPage, 0, 0}, kCmdZoomOut, true), 0);
  EXPECT_EQ(ZoomStepCommand(ViewState{341, kZoomFullPage, 0, 0}, kCmdZoomIn, true), kCmdFitWidth);
  EXPECT_EQ(ZoomStepCommand(ViewState{100, kZoomActualSize, 0, 0}, kCmdZoomOut, true), kCmdScale75);
  EXPECT_EQ(ZoomStepCommand(ViewState{}, kCmdZoomIn, false), 0);
  EXPECT_EQ(ZoomStepCommand(ViewState{}, kCmdZoomOut, false), 0);
  // Fit width is a scale command but not a step, so it gives 0 as well.
  EXPECT_EQ(ZoomStepCommand(ViewState{}, kCmdFitWidth, true), 0);
}

TEST(RefitZoom, OnlyTheComputedChoicesFollowTheWindow) {
  const SIZE page{850, 1100};
  const RECT wider{0, 0, 801, 700};  // 775 pixels: 850 x 100 / 775 = 109
  // The ruler still takes its 25 pixels, and the fraction of 109.67 is dropped.
  EXPECT_EQ(RefitZoom(ViewState{226, kZoomFitWidth, 0, 0}, page, wider, kRulerOnly).zoomScale, 109);
  EXPECT_EQ(RefitZoom(ViewState{226, kZoomFullPage, 5, 5}, page, wider, kRulerOnly),
            (ViewState{163, kZoomFullPage, 0, 0}));  // 1100 x 100 / 674
  ViewState fixed{150, 5, 12, 34};
  // The whole state is compared, so a fixed choice must keep its scroll origin as well as its
  // scale.
  EXPECT_EQ(RefitZoom(fixed, page, wider, kRulerOnly), fixed);
}

}  // namespace
}  // namespace tessaly
