/*
 * Checks the two integer conversions between point sizes and pixel heights, in both directions and
 * with unusable resolutions, and then how the form's own resolution is picked from the shared
 * document.
 */
#include "tools/font_units.h"

#include <gtest/gtest.h>

#include "document/form_document.h"

namespace tessaly {
namespace {

TEST(FontUnits, ConvertToTheNearestValue) {
  struct Case {
    int32_t resolution, points, height;
  };
  // (points x R + 36) / 72 and back (height x 72 + R / 2) / R.
  for (Case c : {Case{300, 12, 50}, Case{300, 10, 42}, Case{96, 12, 16}, Case{600, 10, 83}, Case{72, 9, 9},
                 Case{203, 11, 31}, Case{300, 72, 300}}) {
    EXPECT_EQ(HeightFromPoints(c.points, c.resolution), c.height) << c.points << " pt at " << c.resolution;
    EXPECT_EQ(PointsFromHeight(c.height, c.resolution), c.points) << c.height << " px at " << c.resolution;
  }
  // 25 px at 300 dpi is 6.0 pt, 23 px is 5.52 -> 6, 22 px is 5.28 -> 5.
  EXPECT_EQ(PointsFromHeight(25, 300), 6);
  EXPECT_EQ(PointsFromHeight(23, 300), 6);
  EXPECT_EQ(PointsFromHeight(22, 300), 5);
  EXPECT_EQ(HeightFromPoints(1, 36), 1);  // 0.5 px rounds up
}

// From 72 dpi up, rounding to a pixel is off by less than half a point, so converting back
// recovers the size. At 36 dpi it fails: 1 pt gives 1 px, which comes back as 2 pt.
TEST(FontUnits, PointsSurviveARoundTripWheneverAPointIsAtLeastAPixel) {
  for (int32_t resolution : {72, 96, 120, 150, 200, 203, 300, 360, 400, 600, 1200}) {
    for (int32_t points = 1; points <= 400; ++points) {
      ASSERT_EQ(PointsFromHeight(HeightFromPoints(points, resolution), resolution), points)
          << points << " pt at " << resolution;
    }
  }
}

TEST(FontUnits, NoResolutionGivesZeroInsteadOfDividing) {
  EXPECT_EQ(PointsFromHeight(50, 0), 0);
  EXPECT_EQ(HeightFromPoints(12, 0), 0);
  EXPECT_EQ(PointsFromHeight(50, -300), 0);
}

TEST(FontUnits, TheFormsResolutionIsTheLargerOfItsTwo) {
  ResetFormDocument();
  Doc().xDpi = 200;
  Doc().yDpi = 400;
  EXPECT_EQ(FontResolution(), 400);
  Doc().xDpi = 600;
  EXPECT_EQ(FontResolution(), 600);
  // The document is shared, so it is reset for whatever test runs next.
  ResetFormDocument();
}

}  // namespace
}  // namespace tessaly
