#include "platform/base/dialog_units.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessaly {
namespace {

TEST(MulDiv, RoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(1, 6, 4), 2);     // 1.5
  EXPECT_EQ(MulDiv(5, 1, 4), 1);     // 1.25
  EXPECT_EQ(MulDiv(-1, 6, 4), -2);   // -1.5
  EXPECT_EQ(MulDiv(3, 1, -2), -2);   // -1.5
  EXPECT_EQ(MulDiv(30000, 30000, 30000), 30000);  // the product needs more than 32 bits
  EXPECT_EQ(MulDiv(7, 3, 0), -1);
}

TEST(DialogUnits, BaseUnitFromTheAlphabetWidth) {
  EXPECT_EQ(DialogBaseUnitX(312, 7), 6);   // 52 letters of 6 pixels
  EXPECT_EQ(DialogBaseUnitX(340, 7), 7);   // 6.54 rounds up
  EXPECT_EQ(DialogBaseUnitX(0, 7), 7);     // nothing measured: the average width
}

struct UnitCase {
  RECT units;
  int baseX, baseY;
  RECT pixels;
};

void PrintTo(const UnitCase& c, std::ostream* os) {
  *os << c.units.left << "," << c.units.top << "," << c.units.right << "," << c.units.bottom
      << " at " << c.baseX << "x" << c.baseY;
}

class DialogUnitsToPixelsTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(DialogUnitsToPixelsTest, Converts) {
  const UnitCase& c = GetParam();
  EXPECT_EQ(DialogUnitsToPixels(c.units, c.baseX, c.baseY), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogUnitsToPixelsTest,
    ::testing::Values(
        // The print preview's paper box at base units 6 x 13.
        UnitCase{{12, 12, 108, 148}, 6, 13, {18, 20, 162, 241}},
        // A whole 191 x 130 dialog at the same units.
        UnitCase{{0, 0, 191, 130}, 6, 13, {0, 0, 287, 211}},
        // The system font's 8 x 16: exact quarters and eighths.
        UnitCase{{4, 8, 160, 160}, 8, 16, {8, 16, 320, 320}},
        UnitCase{{-3, -5, 1, 1}, 6, 13, {-5, -8, 2, 2}}));

}  // namespace
}  // namespace tessaly
