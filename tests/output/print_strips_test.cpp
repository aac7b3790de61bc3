/*
 * Checks how a page bitmap is cut into strips of whole rows that stay within a byte limit.
 */
#include "output/print_strips.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(PrintStrips, LetterPageAt300DpiGoesInTwentyOneStripsAndARest) {
  // 2550 x 3300 pixels, stride 320: 153 rows a strip.
  EXPECT_EQ(StripRows(320), 153);
  const auto strips = PrintStrips(320, 3300);
  ASSERT_EQ(strips.size(), 22u);
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(strips[i], (PrintStrip{int32_t(i) * 153, 153}));
  // 21 * 153 = 3213 rows are gone, which leaves 87.
  EXPECT_EQ(strips.back(), (PrintStrip{21 * 153, 87}));
}

TEST(PrintStrips, EveryStripStaysWithinItsBytesAndAnEvenHeightHasNoRest) {
  const auto strips = PrintStrips(100, 491 * 4);
  ASSERT_EQ(strips.size(), 4u);
  for (const PrintStrip& s : strips) EXPECT_LE(s.rows * 100, kStripBytes);
  // A single row over the limit still makes a strip, as zero rows would never get to the end of
  // the page.
  EXPECT_EQ(StripRows(60000), 1);
  EXPECT_TRUE(PrintStrips(0, 100).empty());
  EXPECT_TRUE(PrintStrips(320, 0).empty());
}

}  // namespace
}  // namespace tessaly
