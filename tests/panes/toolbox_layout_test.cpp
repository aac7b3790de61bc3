/*
 * Checks the toolbox geometry from plain coordinates: a point is looked up twice, once for its hot
 * area and once for its help line, and both answers have to agree on where the borders lie. The
 * drop list places and the spinner halves are checked against fixed numbers as well.
 */
#include "panes/toolbox_layout.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(ToolboxLayout, EachPointFindsItsHotRectangleAndHelpLine) {
  const struct {
    POINT point;
    std::optional<int16_t> hot;
    uint16_t help;
  } cases[] = {
      {{2, 2}, kHotInputDataTool, 1050},      {{23, 23}, kHotInputDataTool, 1050},
      {{24, 10}, std::nullopt, 1000},         {{25, 10}, kHotSelectFieldTool, 1051},
      {{69, 10}, kHotSelectImageTool, 1052},  {{205, 12}, kHotFaceDrop, 1053},
      {{260, 12}, kHotSizeDrop, 1054},        {{294, 10}, kHotBold, 1055},  // shared column: the left button
      {{295, 10}, kHotItalic, 1056},          {{315, 10}, kHotItalic, 1056},
      {{316, 10}, kHotUnderline, 1057},       {{350, 12}, kHotCharSpacingIcon, 1058},
      {{405, 5}, kHotCharSpacingSpin, 1059},  {{430, 12}, kHotLineSpacingIcon, 1060},
      {{490, 20}, kHotLineSpacingSpin, 1061}, {{100, 12}, std::nullopt, 1000},
      {{300, 3}, std::nullopt, 1000},         {{600, 12}, std::nullopt, 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolboxHotAt(c.point), c.hot) << c.point.x << "," << c.point.y;
    EXPECT_EQ(ToolboxHelpAt(c.point), c.help) << c.point.x << "," << c.point.y;
  }
}

// Both lists open at y 25, shifted left of their button: 197 - 118 = 79 for the faces, 253 - 34 =
// 219 for the sizes.
TEST(ToolboxLayout, TheDropListsOpenBelowTheirButtons) {
  const DropListPlace face = FaceListPlace();
  EXPECT_EQ(face.x, 197 - 118);
  EXPECT_EQ(face.y, 25);
  EXPECT_EQ(face.width, 134);
  EXPECT_EQ(face.height, 120);
  EXPECT_EQ(face.id, 906);
  const DropListPlace size = SizeListPlace();
  EXPECT_EQ(size.x, 253 - 34);
  EXPECT_EQ(size.y, 25);
  EXPECT_EQ(size.width, 52);
  EXPECT_EQ(size.id, 907);
}

// The rows 12 to 14 form a dead band between the halves, so a press there changes nothing.
TEST(ToolboxLayout, ASpinnerPressAboveTwelveRaisesBelowFourteenLowers) {
  EXPECT_EQ(SpinHalfAt(3), SpinHalf::Up);
  EXPECT_EQ(SpinHalfAt(11), SpinHalf::Up);
  EXPECT_EQ(SpinHalfAt(12), SpinHalf::Neither);
  EXPECT_EQ(SpinHalfAt(14), SpinHalf::Neither);
  EXPECT_EQ(SpinHalfAt(15), SpinHalf::Down);
  EXPECT_EQ(SpinHalfAt(22), SpinHalf::Down);
}

}  // namespace
}  // namespace tessaly
