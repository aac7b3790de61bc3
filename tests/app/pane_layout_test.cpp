/*
 * Checks the pure arithmetic that turns a client size and the toolbox flag into pane places, given
 * as x, y, width and height, without any window.
 */
#include "app/pane_layout.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(LayOutPanes, WithTheToolboxTheRulersStartInsideItsBorder) {
  const PaneLayout layout = LayOutPanes(SIZE{800, 600}, true);
  EXPECT_EQ(layout.toolbox, (PanePlace{0, 0, 800, 28}));
  EXPECT_EQ(layout.rulerCorner, (PanePlace{0, 27, 24, 24}));
  EXPECT_EQ(layout.horizontalRuler, (PanePlace{23, 27, 777, 24}));
  // 600 - 27 - 20 - 63 - 23: one pixel longer than the view beside it.
  EXPECT_EQ(layout.verticalRuler, (PanePlace{0, 50, 24, 467}));
  EXPECT_EQ(layout.editPanel, (PanePlace{0, 516, 716, 64}));
  EXPECT_EQ(layout.statusBar, (PanePlace{0, 580, 716, 20}));
  EXPECT_EQ(layout.pageOverview, (PanePlace{716, 516, 84, 84}));
}

TEST(LayOutPanes, WithoutTheToolboxTheRulersStartAtTheTop) {
  const PaneLayout layout = LayOutPanes(SIZE{640, 480}, false);
  EXPECT_EQ(layout.rulerCorner, (PanePlace{0, 0, 24, 24}));
  // 480 - 20 - 63 - 23 = 374; without the toolbox the 27 rows above are not taken off.
  EXPECT_EQ(layout.verticalRuler, (PanePlace{0, 23, 24, 480 - 20 - 63 - 23}));
  // 640 - 84 = 556 wide, at 480 - 20 = 460.
  EXPECT_EQ(layout.statusBar, (PanePlace{0, 460, 556, 20}));
}

}  // namespace
}  // namespace tessaly
