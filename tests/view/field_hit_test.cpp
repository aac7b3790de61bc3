/*
 * Checks how a page point or rectangle is matched against the field table. The tests fill the
 * table with AddTextField, whose return value is what FieldAtPoint reports for a hit and what
 * OverlapsLaterField takes as its lower bound. As a result -1 means no field; as a bound it lets
 * the whole table count.
 */
#include "view/field_hit.h"

#include <gtest/gtest.h>

#include "document/field_table.h"
#include "tests/support/form_fixture.h"

namespace tessaly::testing {
namespace {

class FieldHitTest : public FormFixture {};

TEST_F(FieldHitTest, APointWithinTwoPixelsOfAFieldHitsIt) {
  // Widened by 2 this is (98, 98)-(202, 142), near edges included and far edges not: x 98 and 201
  // hit, 97 and 202 miss.
  int16_t a = AddTextField("A", RECT{100, 100, 200, 140});
  struct Probe {
    POINT point;
    int16_t expected;
  } probes[] = {
      {{150, 120}, a}, {{98, 98}, a},     {{201, 141}, a},  // inside and the 2-pixel margin
      {{97, 120}, -1}, {{202, 120}, -1},  // one pixel further out on the left, on the right
      {{150, 97}, -1}, {{150, 142}, -1},
  };
  for (const Probe& p : probes) EXPECT_EQ(FieldAtPoint(p.point), p.expected) << p.point.x << "," << p.point.y;
}

TEST_F(FieldHitTest, WhereFieldsOverlapTheLaterOneWinsAndDeletedOnesAreSkipped) {
  int16_t first = AddTextField("A", RECT{100, 100, 200, 140});
  int16_t second = AddTextField("B", RECT{150, 110, 250, 150});
  // (160, 120) lies in both rectangles, so only table order decides.
  EXPECT_EQ(FieldAtPoint(POINT{160, 120}), second);
  EXPECT_EQ(FieldAtPoint(POINT{110, 120}), first);
  ClearField(second);
  EXPECT_EQ(FieldAtPoint(POINT{160, 120}), first);
  // Only the cleared field covered x 240.
  EXPECT_EQ(FieldAtPoint(POINT{240, 120}), -1);
}

TEST_F(FieldHitTest, NoFieldTableHitsNothing) {
  AddTextField("A", RECT{100, 100, 200, 140});
  // The point below lies inside the field just added, so -1 can only come from the released table.
  ReleaseFields();
  EXPECT_EQ(FieldAtPoint(POINT{150, 120}), -1);
  EXPECT_EQ(OverlapsLaterField(RECT{0, 0, 1000, 1000}, -1), 0);
}

TEST_F(FieldHitTest, OverlapLooksOnlyAtFieldsAfterTheGivenOne) {
  int16_t first = AddTextField("A", RECT{100, 100, 200, 140});
  int16_t second = AddTextField("B", RECT{300, 100, 400, 140});
  int16_t third = AddTextField("C", RECT{500, 100, 600, 140});
  const RECT overFirst{150, 120, 160, 130};
  EXPECT_EQ(OverlapsLaterField(overFirst, -1), 1);
  EXPECT_EQ(OverlapsLaterField(overFirst, first), 0);   // the first is not after itself
  EXPECT_EQ(OverlapsLaterField(RECT{350, 120, 360, 130}, first), 1);
  EXPECT_EQ(OverlapsLaterField(RECT{350, 120, 360, 130}, second), 0);
  EXPECT_EQ(OverlapsLaterField(RECT{550, 120, 560, 130}, second), 1);
  // Touching edges do not meet.
  EXPECT_EQ(OverlapsLaterField(RECT{600, 100, 650, 140}, -1), 0);
  ClearField(third);
  EXPECT_EQ(OverlapsLaterField(RECT{550, 120, 560, 130}, second), 0);
}

TEST_F(FieldHitTest, TheWalkStopsAtTheGivenFieldEvenWhenItIsDeleted) {
  int16_t first = AddTextField("A", RECT{100, 100, 200, 140});
  int16_t second = AddTextField("B", RECT{300, 100, 400, 140});
  ClearField(second);
  // A deleted bound must still end the walk; skipping it unchecked would reach the first field and
  // give 1, as -1 does next.
  EXPECT_EQ(OverlapsLaterField(RECT{150, 120, 160, 130}, second), 0);
  EXPECT_EQ(OverlapsLaterField(RECT{150, 120, 160, 130}, -1), 1);
  (void)first;
}

}  // namespace
}  // namespace tessaly::testing
