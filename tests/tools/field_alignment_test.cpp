/*
 * Checks the geometry of aligning fields: BoundingBox encloses a set of rectangles, and
 * AlignedRect moves one rectangle against that box as a menu command asks. A move changes one axis
 * and keeps the field's width and height.
 */
#include "tools/field_alignment.h"

#include <gtest/gtest.h>

#include <vector>

#include "resources/command_ids.h"

namespace tessaly {
namespace {

TEST(FieldAlignment, CenterOfOneHundredToTwoHundredAndThreeToFiveHundredMeetsAtThreeHundred) {
  const std::vector<RECT> fields{{100, 10, 200, 40}, {300, 60, 500, 90}};
  const RECT box = BoundingBox(fields);
  EXPECT_EQ(box, (RECT{100, 10, 500, 90}));
  // The box's centre is (100 + 500) / 2 = 300, so widths of 100 and 200 start at 250 and 200.
  const RECT first = AlignedRect(fields[0], box, IDM_ALIGN_CENTER);
  const RECT second = AlignedRect(fields[1], box, IDM_ALIGN_CENTER);
  EXPECT_EQ(first, (RECT{250, 10, 350, 40}));
  EXPECT_EQ(second, (RECT{200, 60, 400, 90}));
}

TEST(FieldAlignment, EachCommandAgainstTheBoundingBox) {
  // Odd sums and odd sides make both halvings drop a fraction: across, 250 - 31 / 2 = 235.
  const RECT box{100, 50, 401, 301};
  const RECT field{150, 80, 181, 95};  // 31 x 15
  struct Case {
    uint16_t command;
    RECT expected;
  };
  const Case cases[] = {
      {IDM_ALIGN_LEFT, {100, 80, 131, 95}},
      {IDM_ALIGN_CENTER, {235, 80, 266, 95}},  // centre (100 + 401) / 2 = 250; (235 + 266) / 2 = 250
      {IDM_ALIGN_RIGHT, {370, 80, 401, 95}},
      {IDM_ALIGN_TOP, {150, 50, 181, 65}},
      {IDM_ALIGN_MIDDLE, {150, 168, 181, 183}},  // (50 + 301) / 2 = 175; (168 + 183) / 2 = 175
      {IDM_ALIGN_BOTTOM, {150, 286, 181, 301}},
      {IDM_SELECT_ALL, field},
  };
  // The last case is a command that aligns nothing, so the field comes back unchanged.
  for (const Case& k : cases) EXPECT_EQ(AlignedRect(field, box, k.command), k.expected) << k.command;
}

TEST(FieldAlignment, BoundingBoxOfNoneIsEmpty) { EXPECT_EQ(BoundingBox({}), RECT{}); }

}  // namespace
}  // namespace tessaly
