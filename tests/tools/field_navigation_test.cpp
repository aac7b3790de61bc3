/*
 * Checks the steps from one field to another along the document's linked chain. A step yields a
 * slot index, or -1 when no field qualifies. It wraps at both ends, passes over deleted fields and
 * fields of another kind, and follows the chain as SortFields last left it.
 */
#include "tools/field_navigation.h"

#include <gtest/gtest.h>

#include "document/field_table.h"
#include "document/form_document.h"
#include "tests/support/form_fixture.h"
#include "tools/field_sorting.h"

namespace tessaly {
namespace {

using testing::AddTextField;
using testing::ClearField;

class FieldNavigationTest : public testing::FormFixture {
protected:
  // Leaves a chain a, b, c, with a as head and c as tail. The expected results count on this
  // order.
  void ThreeFields() {
    a = AddTextField("a", RECT{10, 10, 50, 40});
    b = AddTextField("b", RECT{10, 100, 50, 130});
    c = AddTextField("c", RECT{10, 200, 50, 230});
  }
  // Changes nothing but the kind. The field stays live and linked, so a step that skips it does so
  // because of its kind.
  void MakePicture(int16_t index) {
    uint8_t kind = kFieldKindPicture;
    SetFieldAttr(index, FieldAttr::Kind, &kind);
  }
  int16_t a = -1, b = -1, c = -1;
};

TEST_F(FieldNavigationTest, NextAndPreviousWrapAround) {
  ThreeFields();
  EXPECT_EQ(FirstFieldStep(), a);
  EXPECT_EQ(LastFieldStep(), c);
  EXPECT_EQ(NextFieldStep(a), b);
  EXPECT_EQ(NextFieldStep(c), a);
  EXPECT_EQ(PreviousFieldStep(b), a);
  EXPECT_EQ(PreviousFieldStep(a), c);
}

TEST_F(FieldNavigationTest, NoLiveFieldMakesEveryStepFail) {
  EXPECT_EQ(FirstFieldStep(), -1);
  EXPECT_EQ(LastFieldStep(), -1);
  EXPECT_EQ(NextFieldStep(-1), -1);
  // Now a slot exists but is deleted: a step that starts on that very slot must still end with -1
  // and not circle.
  AddTextField("x");
  ClearField(0);
  EXPECT_EQ(FirstFieldStep(), -1);
  EXPECT_EQ(LastFieldStep(), -1);
  EXPECT_EQ(NextFieldStep(0), -1);
  EXPECT_EQ(PreviousFieldStep(0), -1);
}

// Deletions do not relink: a chain end left on a deleted slot is skipped,
// and Next from the new last live field wraps to the first.
TEST_F(FieldNavigationTest, DeletedEndsAreSkipped) {
  ThreeFields();
  ClearField(a);
  ClearField(c);
  EXPECT_EQ(Doc().head, a);
  EXPECT_EQ(Doc().tail, c);
  EXPECT_EQ(FirstFieldStep(), b);
  EXPECT_EQ(LastFieldStep(), b);
  // With a single field left to visit, a step wraps round to the field it started from and does
  // not fail.
  EXPECT_EQ(NextFieldStep(b), b);
  EXPECT_EQ(PreviousFieldStep(b), b);
}

TEST_F(FieldNavigationTest, AfterTheLastFieldIsDeletedNextWrapsToTheFirst) {
  ThreeFields();
  ClearField(c);
  EXPECT_EQ(NextFieldStep(b), a);
}

// Only fields of the current kind ('A') are visited.
TEST_F(FieldNavigationTest, FieldsOfAnotherKindArePassedOver) {
  ThreeFields();
  MakePicture(a);
  MakePicture(c);
  EXPECT_EQ(FirstFieldStep(), b);
  EXPECT_EQ(LastFieldStep(), b);
  EXPECT_EQ(NextFieldStep(b), b);
  // All three fields are live here, yet none has the current kind, so the result is the same as
  // for an empty form.
  MakePicture(b);
  EXPECT_EQ(FirstFieldStep(), -1);
  EXPECT_EQ(NextFieldStep(a), -1);
  EXPECT_EQ(PreviousFieldStep(a), -1);
}

TEST_F(FieldNavigationTest, StepsFollowTheSortedChainNotTheCreationOrder) {
  const int16_t low = AddTextField("low", RECT{10, 500, 50, 530});
  const int16_t high = AddTextField("high", RECT{10, 20, 50, 50});
  SortFields(kSortModeTopDown);
  EXPECT_EQ(FirstFieldStep(), high);
  EXPECT_EQ(NextFieldStep(high), low);
}

TEST_F(FieldNavigationTest, AStepFromNoFieldStartsAtTheEnds) {
  ThreeFields();
  // Starting from -1, Next acts like FirstFieldStep and Previous like LastFieldStep.
  EXPECT_EQ(NextFieldStep(-1), a);
  EXPECT_EQ(PreviousFieldStep(-1), c);
}

}  // namespace
}  // namespace tessaly
