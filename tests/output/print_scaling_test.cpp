/*
 * Checks how form fields laid out at one resolution are carried over to another. RoundDiv does the
 * division, and the expected field values show the same rounding: a fraction of exactly one half
 * goes down. Results must also fit the 16-bit members of a RECT.
 */
#include "output/print_scaling.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct DivCase {
  int32_t a, b, expected;
};

TEST(RoundDiv, RoundsAboveHalfUpAndTruncatesTheRest) {
  const DivCase cases[] = {
      {10 * 300, 200, 15}, {25 * 300, 200, 37},  // 37.5 gives the lower value
      {26 * 300, 200, 39}, {7, 2, 3},            {8, 3, 3},
      {7, 3, 2},           {0, 5, 0},            {-7, 2, -3},  // negative values truncate toward zero
      {-8, 3, -2},         {9, 1, 9},
  };
  // The operands are printed on failure, since the loop reports the same line for each case.
  for (const DivCase& c : cases) EXPECT_EQ(RoundDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(ScaleFieldRecord, ScalesRectangleSpacingsAndFontHeight) {
  FieldRecord record;
  record.rect = RECT{100, 200, 301, 225};
  record.lineSpacing = 4;
  record.charSpacing = 3;
  record.font.lfHeight = 10;
  record.font.lfWidth = 7;
  ScaleFieldRecord(record, 300, 200);
  // Each edge is scaled by itself, so the scaled width is 451 - 150 = 301 and not 201 * 1.5 =
  // 301.5.
  EXPECT_EQ(record.rect, (RECT{150, 300, 451, 337}));  // 451.5 and 337.5 round down
  EXPECT_EQ(record.lineSpacing, 6);
  EXPECT_EQ(record.charSpacing, 4);  // 4.5
  EXPECT_EQ(record.font.lfHeight, 15);
  EXPECT_EQ(record.font.lfWidth, 7);  // only the height is scaled
}

TEST(ScaleFieldRecord, NegativeHeightsStaySignedAndLargeValuesAreHeld) {
  FieldRecord record;
  record.font.lfHeight = -40;
  record.rect = RECT{-30, 0, 30000, 10};
  ScaleFieldRecord(record, 600, 200);
  EXPECT_EQ(record.font.lfHeight, -120);
  EXPECT_EQ(record.rect.left, -90);
  // 30000 * 600 / 200 is 90000, which would wrap in 16 bits; it stops at the largest value
  // instead.
  EXPECT_EQ(record.rect.right, INT16_MAX);
}

TEST(ImageResolution, IsTheLargerOfTheTwo) {
  EXPECT_EQ(ImageResolution(200, 100), 200);
  EXPECT_EQ(ImageResolution(204, 196), 204);
  EXPECT_EQ(ImageResolution(300, 600), 600);
}

}  // namespace
}  // namespace tessaly
