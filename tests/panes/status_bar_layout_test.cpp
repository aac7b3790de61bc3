#include "panes/status_bar_layout.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(StatusBarLayout, PanesFollowTheClientRectangleAndCharacterWidth) {
  struct Case {
    RECT client;
    int charWidth;
    RECT help;
    RECT zoom;
  };
  const Case cases[] = {
      // A 1024-pixel main window: the bar is 940 x 20; zoom = right - 4A - 27 .. right - 5.
      {{0, 0, 940, 20}, 5, {5, 3, 883, 18}, {893, 3, 935, 18}},
      {{0, 0, 940, 20}, 7, {5, 3, 875, 18}, {885, 3, 935, 18}},
      // A taller bar keeps the top at 3 and the bottom 2 above the client's.
      {{0, 0, 300, 30}, 6, {5, 3, 239, 28}, {249, 3, 295, 28}},
  };
  for (const Case& c : cases) {
    const StatusBarPanes panes = ComputeStatusBarPanes(c.client, c.charWidth);
    EXPECT_EQ(panes.help, c.help) << "width " << c.client.right << " A " << c.charWidth;
    EXPECT_EQ(panes.zoom, c.zoom) << "width " << c.client.right << " A " << c.charWidth;
  }
}

TEST(StatusBarLayout, ZoomPaneWidensForAWiderPercentage) {
  const RECT client{0, 0, 940, 20};
  // 4A + 1 = 21 pixels of text area hold a 21-pixel text with no room left:
  // the pane grows leftwards to keep 3 pixels after it.
  const StatusBarPanes fits = ComputeStatusBarPanes(client, 5, 19);
  EXPECT_EQ(fits.zoom, (RECT{893, 3, 935, 18}));
  const StatusBarPanes wider = ComputeStatusBarPanes(client, 5, 30);
  EXPECT_EQ(wider.zoom, (RECT{882, 3, 935, 18}));
  EXPECT_EQ(wider.help.right, wider.zoom.left - 10);
  const RECT area = ZoomTextArea(wider.zoom);
  EXPECT_EQ(area.right - area.left, 30 + 2);
}

TEST(StatusBarLayout, ZoomPercentTruncates) {
  const std::pair<int16_t, int> cases[] = {{400, 25}, {226, 44}, {100, 100}, {133, 75},
                                           {150, 66}, {50, 200}, {0, 0}};
  for (auto [scale, percent] : cases) EXPECT_EQ(ZoomPercent(scale), percent) << scale;
}

TEST(StatusBarLayout, TextAreasInsideThePanes) {
  const RECT pane{893, 3, 935, 18};
  EXPECT_EQ(HelpTextArea(pane), (RECT{896, 4, 934, 17}));
  EXPECT_EQ(ZoomTextArea(pane), (RECT{913, 4, 934, 17}));
}

TEST(StatusBarLayout, ProgressSplitsTheRestByPercent) {
  const RECT help{5, 3, 883, 18};
  // "100%" 24 pixels wide: box 8..34, white edge at 34, the rest 35..882 (847 wide).
  struct Case {
    int percent;
    int16_t split;
  };
  const Case cases[] = {{0, 35}, {1, 43}, {50, 458}, {99, 873}, {100, 882},
                        {150, 882}, {-5, 35}};  // out of range: held to the rest
  for (const Case& c : cases) {
    const ProgressLayout layout = ComputeProgressLayout(help, 24, c.percent);
    EXPECT_EQ(layout.box, (RECT{8, 4, 34, 17}));
    EXPECT_EQ(layout.edgeX, 34);
    EXPECT_EQ(layout.done, (RECT{35, 4, c.split, 17})) << c.percent;
    EXPECT_EQ(layout.rest, (RECT{c.split, 4, 882, 17})) << c.percent;
  }
}

TEST(StatusBarLayout, ProgressInANarrowPaneLeavesNoNegativeRest) {
  const ProgressLayout layout = ComputeProgressLayout(RECT{5, 3, 30, 18}, 24, 50);
  EXPECT_LE(layout.done.left, layout.done.right);
  EXPECT_LE(layout.rest.left, layout.rest.right);
}

TEST(StatusBarLayout, CentredTextNeverRisesAboveTheArea) {
  const RECT area{35, 4, 882, 17};  // 13 high
  EXPECT_EQ(CentredTextTop(area, 12), 4);
  EXPECT_EQ(CentredTextTop(area, 9), 6);
  EXPECT_EQ(CentredTextTop(area, 20), 4);
}

}  // namespace
}  // namespace tessaly
