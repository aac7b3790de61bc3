/*
 * Checks the list of selected fields, kept as 16-bit slot indexes in a global memory block that
 * grows on demand. Adding returns the new entry's position, or -1 when nothing was added. Entries
 * keep the order of selection until a removal fills its gap with the last one, and selecting by
 * rectangle replaces the whole list.
 */
#include "tools/field_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/field_table.h"
#include "platform/base/global_memory.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

using testing::AddTextField;
using testing::ClearField;

// The selection is global state, so it is emptied both before and after each test.
class FieldSelectionTest : public testing::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    ResetFieldSelection();
  }
  void TearDown() override {
    ResetFieldSelection();
    FormFixture::TearDown();
  }
  static std::vector<int16_t> Held() {
    std::vector<int16_t> held;
    ForEachSelected([&](int16_t index) { held.push_back(index); });
    return held;
  }
};

TEST_F(FieldSelectionTest, KeepsSelectionOrderAndEachIndexOnce) {
  EXPECT_EQ(AddToSelection(7), 0);
  EXPECT_EQ(AddToSelection(3), 1);
  // A repeated index is refused without using up a place: 7 stays at position 0 and the next new
  // entry gets position 2.
  EXPECT_EQ(AddToSelection(7), -1);
  EXPECT_EQ(AddToSelection(0), 2);
  EXPECT_EQ(Held(), (std::vector<int16_t>{7, 3, 0}));
  EXPECT_TRUE(IsSelected(3));
  EXPECT_FALSE(IsSelected(4));
  EXPECT_EQ(SelectionAt(1), 3);
  EXPECT_EQ(SelectionAt(3), -1);
  EXPECT_EQ(SelectionAt(-1), -1);
}

TEST_F(FieldSelectionTest, TheBlockStartsAtTwentyAndGrowsByTwenty) {
  // No block exists before the first add. Twenty entries of two bytes take 40 bytes, forty take
  // 80.
  EXPECT_EQ(Selection().indexes, 0);
  AddToSelection(0);
  EXPECT_EQ(Selection().capacity, 20);
  EXPECT_EQ(GlobalSize(Selection().indexes), 40u);
  for (int16_t i = 1; i < 20; ++i) AddToSelection(i);
  EXPECT_EQ(Selection().capacity, 20);
  // The twentieth entry still fitted the first block; the twenty-first makes it grow, and the loop
  // below shows that the old entries survive that.
  AddToSelection(20);
  EXPECT_EQ(Selection().capacity, 40);
  EXPECT_EQ(GlobalSize(Selection().indexes), 80u);
  EXPECT_EQ(SelectionCount(), 21);
  for (int16_t i = 0; i <= 20; ++i) EXPECT_EQ(SelectionAt(i), i);
}

TEST_F(FieldSelectionTest, NoFieldIndexesShowTheIndexErrorAndAddNothing) {
  for (int16_t bad : {int16_t(-1), int16_t(-2)}) {
    messages.clear();
    EXPECT_EQ(AddToSelection(bad), -1);
    ASSERT_EQ(messageTexts(), std::vector<std::string>{"Field index error!"});
    EXPECT_EQ(messages[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
  EXPECT_EQ(SelectionCount(), 0);
}

TEST_F(FieldSelectionTest, AFailedGrowthAddsNothing) {
  for (int16_t i = 0; i < 20; ++i) AddToSelection(i);
  SetGlobalAllocLimit(40);  // the block as it is, no larger
  EXPECT_EQ(AddToSelection(20), -1);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Not enough memory!"});
  EXPECT_EQ(SelectionCount(), 20);
  SetGlobalAllocLimit(0);
  // The same add succeeds once the limit is lifted, so the failed one left the list usable.
  EXPECT_EQ(AddToSelection(20), 20);
}

TEST_F(FieldSelectionTest, RemovingMovesTheLastEntryIntoThePlace) {
  for (int16_t i : {4, 5, 6, 7}) AddToSelection(i);
  // The last entry, 7, drops into position 1, so code that removes while it walks forward would
  // miss the entry moved into the gap.
  RemoveFromSelection(5);
  EXPECT_EQ(Held(), (std::vector<int16_t>{4, 7, 6}));
  RemoveFromSelection(6);
  EXPECT_EQ(Held(), (std::vector<int16_t>{4, 7}));
  // Removing an index that is not selected changes nothing.
  RemoveFromSelection(9);
  EXPECT_EQ(Held(), (std::vector<int16_t>{4, 7}));
  ClearSelection();
  EXPECT_EQ(SelectionCount(), 0);
  EXPECT_FALSE(IsSelected(4));
}

TEST_F(FieldSelectionTest, ARectangleSelectsEveryLiveFieldItTouchesInListOrder) {
  const int16_t a = AddTextField("a", RECT{10, 10, 50, 40});
  const int16_t b = AddTextField("b", RECT{100, 10, 150, 40});
  const int16_t c = AddTextField("c", RECT{10, 100, 50, 140});
  const int16_t d = AddTextField("d", RECT{49, 39, 60, 45});
  ClearField(d);
  // Selected beforehand, c must be dropped and found again: the result below has a first, which an
  // add to the old list could not give. Deleted d lies partly inside the rectangle and still stays
  // out.
  AddToSelection(c);
  // Touches a by its last column and row only, b not at all (b starts at 100).
  EXPECT_EQ(SelectFieldsInRect(RECT{49, 39, 100, 101}), 2);
  EXPECT_EQ(Held(), (std::vector<int16_t>{a, c}));
  // A rectangle that touches no field clears what was selected.
  EXPECT_EQ(SelectFieldsInRect(RECT{200, 200, 300, 300}), 0);
  EXPECT_EQ(SelectionCount(), 0);
  EXPECT_EQ(SelectFieldsInRect(RECT{0, 0, 1000, 1000}), 3);
  EXPECT_EQ(Held(), (std::vector<int16_t>{a, b, c}));
}

}  // namespace
}  // namespace tessaly
