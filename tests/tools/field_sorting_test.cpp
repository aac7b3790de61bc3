/*
 * Checks that SortFields relinks the document's chain by field position while every field keeps
 * its slot. Top-down mode compares tops and then lefts; right-to-left mode takes larger lefts
 * first and then smaller tops. The tests add fields, sort, and read the chain from the head, from
 * the tail or link by link, because both directions and both ends have to agree.
 */
#include "tools/field_sorting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

using testing::AddTextField;
using testing::ClearField;
using testing::FieldText;
using testing::LiveOrder;

class FieldSortingTest : public testing::FormFixture {
protected:
  std::vector<std::string> TextsInOrder() {
    std::vector<std::string> texts;
    for (int16_t i : LiveOrder()) texts.push_back(FieldText(i));
    return texts;
  }
  // Walking back from the tail gives the same order reversed.
  std::vector<std::string> TextsBackwards() {
    std::vector<std::string> texts;
    int16_t at = Doc().tail;
    // The step count bounds the walk, so a chain that loops by mistake ends the test with a wrong
    // order and does not hang it.
    for (int steps = Doc().slotCount; at != -1 && steps-- > 0;) {
      // Inserting at the front turns the backward walk into reading order, so the result compares
      // directly with TextsInOrder.
      texts.insert(texts.begin(), FieldText(at));
      int16_t previous = -1;
      GetFieldAttr(at, FieldAttr::PrevLive, &previous);
      at = previous;
    }
    return texts;
  }
};

// Tops 100, 101 and 100, lefts 500, 10 and 20: exact keys, no tolerance
// for a row one pixel lower.
TEST_F(FieldSortingTest, ThreeFieldsTopDownAndRightToLeft) {
  AddTextField("A", RECT{500, 100, 540, 130});
  AddTextField("B", RECT{10, 101, 50, 131});
  AddTextField("C", RECT{20, 100, 60, 130});
  // C and A share top 100, so the lefts decide, 20 before 500. B comes last for its top of 101
  // although it lies furthest left.
  SortFields(kSortModeTopDown);
  EXPECT_EQ(TextsInOrder(), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(TextsBackwards(), TextsInOrder());
  // Now the lefts 500, 20 and 10 decide alone, and the tops play no part.
  SortFields(kSortModeRightToLeft);
  EXPECT_EQ(TextsInOrder(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(TextsBackwards(), TextsInOrder());
}

TEST_F(FieldSortingTest, RightToLeftColumnsRunFromTheTop) {
  AddTextField("low", RECT{300, 900, 340, 930});
  AddTextField("high", RECT{300, 50, 340, 80});
  AddTextField("left", RECT{10, 10, 50, 40});
  // The two fields at left 300 are ordered by top, 50 before 900. The field at left 10 comes last
  // although it is the highest.
  SortFields(kSortModeRightToLeft);
  EXPECT_EQ(TextsInOrder(), (std::vector<std::string>{"high", "low", "left"}));
}

// Deleted slots are sorted and linked in too, but never become the head or
// the tail, and walks skip them.
TEST_F(FieldSortingTest, DeletedSlotsStayLinkedButAreNeverEnds) {
  AddTextField("gone first", RECT{0, 0, 10, 10});
  AddTextField("B", RECT{0, 200, 10, 210});
  AddTextField("A", RECT{0, 100, 10, 110});
  AddTextField("gone last", RECT{0, 900, 10, 910});
  AddTextField("gone middle", RECT{0, 150, 10, 160});
  ClearField(0);
  ClearField(3);
  ClearField(4);
  // By top the slots run 0, 2, 4, 1, 3. Slots 0 and 3 lie outside the live ones, which leaves 2 as
  // head and 1 as tail.
  SortFields(kSortModeTopDown);
  EXPECT_EQ(TextsInOrder(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Doc().head, 2);
  EXPECT_EQ(Doc().tail, 1);
  FieldSlotLinks head, tail, middle;
  ASSERT_TRUE(ReadSlotLinks(Doc().head, head));
  ASSERT_TRUE(ReadSlotLinks(Doc().tail, tail));
  ASSERT_TRUE(ReadSlotLinks(4, middle));
  // Slot 0 sorts before the head, but the head's link does not lead to it; the same holds for slot
  // 3 after the tail.
  EXPECT_EQ(head.previous, -1);
  EXPECT_EQ(head.next, 4);  // the deleted slot between the two live ones
  EXPECT_EQ(middle.previous, 2);
  EXPECT_EQ(middle.next, 1);
  EXPECT_EQ(tail.next, -1);
}

TEST_F(FieldSortingTest, OnlyDeletedSlotsLeaveAnEmptyList) {
  AddTextField("x", RECT{0, 0, 10, 10});
  AddTextField("y", RECT{0, 20, 10, 30});
  ClearField(0);
  ClearField(1);
  SortFields(kSortModeTopDown);
  // Both slots are still in the table, so an empty list is told by the ends being -1, not by the
  // slot count.
  EXPECT_EQ(Doc().head, -1);
  EXPECT_EQ(Doc().tail, -1);
  EXPECT_TRUE(LiveOrder().empty());
}

TEST_F(FieldSortingTest, OneSlotIsLeftAlone) {
  AddTextField("only", RECT{5, 5, 10, 10});
  SortFields(kSortModeRightToLeft);
  EXPECT_EQ(Doc().head, 0);
  EXPECT_EQ(Doc().tail, 0);
}

TEST_F(FieldSortingTest, TheCommandOfEachMode) {
  EXPECT_EQ(SortCommandFor(kSortModeTopDown), 185);
  EXPECT_EQ(SortCommandFor(kSortModeRightToLeft), 186);
}

// A full table in a scrambled order comes out in the order the comparison
// defines, whatever the ties.
TEST_F(FieldSortingTest, AFullTableComesOutOrdered) {
  for (int i = 0; i < 262; ++i) {
    // The tops take 50 values from 0 to 980, so each is shared by five or six fields and ties are
    // common.
    const int16_t top = int16_t((i * 37) % 50 * 20);
    const int16_t left = int16_t((i * 91) % 13 * 40);
    ASSERT_GE(AddTextField("f", RECT{left, top, int16_t(left + 10), int16_t(top + 10)}), 0);
  }
  for (uint8_t mode : {kSortModeTopDown, kSortModeRightToLeft}) {
    SortFields(mode);
    const std::vector<int16_t> order = LiveOrder();
    // A link lost during the sort would show here as a shorter list.
    ASSERT_EQ(order.size(), 262u);
    for (size_t k = 1; k < order.size(); ++k) {
      RECT a, b;
      GetFieldAttr(order[k - 1], FieldAttr::Rect, &a);
      GetFieldAttr(order[k], FieldAttr::Rect, &b);
      // Asks whether the later field should have come before the earlier one. Put this way round,
      // two fields that compare as equal pass too.
      EXPECT_FALSE(SortsBefore(mode, FieldSortKey{order[k], b.left, b.top}, FieldSortKey{order[k - 1], a.left, a.top}))
          << int(mode) << " at " << k;
    }
  }
}

}  // namespace
}  // namespace tessaly
