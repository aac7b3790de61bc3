/*
 * Checks the one-level undo slot for field edits. TakeFieldUndo first discards what the slot
 * holds, then saves either the selected fields or the current one, as the kind of edit requires.
 * Kinds differ in who owns the text: a delete takes the blocks over from the fields, a text paste
 * keeps a copy, and a move leaves them alone. Discarding frees what the slot owns, so many tests
 * compare counts of global blocks before and after.
 */
#include "tools/field_undo.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "tests/support/form_fixture.h"
#include "tools/field_selection.h"

namespace tessaly {
namespace {

using testing::AddTextField;

// The undo slot and the selection are both global, so each test starts and ends with both reset.
// The three fields take slots 0, 1 and 2.
class FieldUndoTest : public testing::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    ResetFieldSelection();
    ResetFieldUndo();
    a = AddTextField("alpha", RECT{10, 10, 60, 40});
    b = AddTextField("beta", RECT{10, 100, 60, 130});
    c = AddTextField("gamma", RECT{10, 200, 60, 230});
  }
  void TearDown() override {
    ResetFieldUndo();
    ResetFieldSelection();
    FormFixture::TearDown();
  }
  // Returns a copy of the record, but its dataHandle still names the field's own block, not a
  // duplicate of the text.
  static FieldRecord Record(int16_t index) {
    FieldRecord r;
    GetFieldAttr(index, FieldAttr::Record, &r);
    return r;
  }
  // Lists the saved slots in the order in which the snapshot holds them.
  static std::vector<int16_t> SavedIndexes() {
    std::vector<int16_t> indexes;
    for (int i = 0; i < FieldUndoSlot().count; ++i) {
      int16_t index = -1;
      FieldRecord r;
      EXPECT_TRUE(SavedEntry(i, index, r));
      indexes.push_back(index);
    }
    return indexes;
  }
  int16_t a = -1, b = -1, c = -1;
};

TEST_F(FieldUndoTest, DeleteOfTheSelectionTakesEveryTextAndTheChainEnds) {
  AddToSelection(c);
  AddToSelection(a);
  // The handles have to be noted first, because the snapshot sets them to 0 in the fields'
  // records.
  const HGLOBAL textA = Record(a).dataHandle;
  const HGLOBAL textC = Record(c).dataHandle;
  TakeFieldUndo(kSnapshotDelete, UndoTarget::Selection);
  const FieldUndo& slot = FieldUndoSlot();
  EXPECT_EQ(slot.kind, kSnapshotDelete);
  EXPECT_EQ(slot.field, kSnapshotWholeSelection);
  // Entries follow the order of selection, c before a, not the order of the slots.
  EXPECT_EQ(SavedIndexes(), (std::vector<int16_t>{c, a}));
  int16_t index = -1;
  FieldRecord saved;
  ASSERT_TRUE(SavedEntry(0, index, saved));
  EXPECT_EQ(saved.dataHandle, textC);
  ASSERT_TRUE(SavedEntry(1, index, saved));
  EXPECT_EQ(saved.dataHandle, textA);
  EXPECT_EQ(Record(a).dataHandle, 0);  // the delete will free nothing
  EXPECT_EQ(Record(c).dataHandle, 0);
  EXPECT_NE(Record(b).dataHandle, 0);
  // Nothing has been deleted yet, so the document still has the chain ends that the snapshot saw.
  EXPECT_EQ(slot.savedHead, Doc().head);
  EXPECT_EQ(slot.savedTail, Doc().tail);
  EXPECT_TRUE(FieldUndoValid());
}

TEST_F(FieldUndoTest, DiscardFreesTheTextsADeleteSnapshotOwns) {
  AddToSelection(a);
  AddToSelection(b);
  // Counted after the adds, so the selection's own block is already included and does not disturb
  // the sums below.
  const size_t blocks = GlobalBlockCount();
  TakeFieldUndo(kSnapshotDelete, UndoTarget::Selection);
  const size_t withSnapshot = GlobalBlockCount();
  EXPECT_EQ(withSnapshot, blocks + 2);  // the indexes and the records
  DiscardFieldUndo();
  // Four blocks go in all: the two added by the snapshot and the two texts that were counted
  // before it.
  EXPECT_EQ(GlobalBlockCount(), blocks - 2);  // and the two texts
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotNone);
}

TEST_F(FieldUndoTest, ANewSnapshotDiscardsTheOneBefore) {
  Editing().currentField = b;
  const HGLOBAL text = Record(b).dataHandle;
  TakeFieldUndo(kSnapshotDelete, UndoTarget::CurrentField);
  EXPECT_EQ(FieldUndoSlot().field, b);
  // A single field is kept in the slot itself, without separate blocks for indexes and records.
  EXPECT_EQ(FieldUndoSlot().single.dataHandle, text);
  const size_t blocks = GlobalBlockCount();
  // The move snapshot adds no block of its own, so the count falls by exactly the text that the
  // delete snapshot owned.
  TakeFieldUndo(kSnapshotMove, UndoTarget::CurrentField);
  EXPECT_EQ(GlobalBlockCount(), blocks - 1);  // b's text, which the delete snapshot held
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotMove);
  EXPECT_EQ(FieldUndoSlot().single.rect, (RECT{10, 100, 60, 130}));
}

TEST_F(FieldUndoTest, PasteTextKeepsACopyOfTheTextInABlockOfTheSameSize) {
  Editing().currentField = a;
  const HGLOBAL text = Record(a).dataHandle;
  TakeFieldUndo(kSnapshotPasteText, UndoTarget::CurrentField);
  const HGLOBAL copy = FieldUndoSlot().single.dataHandle;
  ASSERT_NE(copy, 0);
  EXPECT_NE(copy, text);
  EXPECT_EQ(GlobalSize(copy), GlobalSize(text));
  EXPECT_STREQ(LockAs<const char>(copy), "alpha");
  GlobalUnlock(copy);
  EXPECT_EQ(Record(a).dataHandle, text);  // the field keeps its own
  const size_t blocks = GlobalBlockCount();
  // Only the copy is freed; the field's own text was never handed over.
  DiscardFieldUndo();
  EXPECT_EQ(GlobalBlockCount(), blocks - 1);
}

TEST_F(FieldUndoTest, KindsThatFindNothingLeaveTheSlotEmpty) {
  struct Case {
    uint8_t kind;
    UndoTarget target;
    int selected;
    int16_t current;
  };
  // Each row lacks something its kind needs. Most have no current field or nothing selected for
  // their target. Align needs at least two selected fields and has no form for a single one.
  // RedoDelete and the bare 3 are refused even though their target exists.
  const Case cases[] = {
      {kSnapshotDelete, UndoTarget::CurrentField, 0, -1},
      {kSnapshotDelete, UndoTarget::Selection, 0, a},
      {kSnapshotAlign, UndoTarget::Selection, 1, -1},
      {kSnapshotAlign, UndoTarget::CurrentField, 2, a},
      {kSnapshotAttributes, UndoTarget::Selection, 0, a},
      {kSnapshotPasteText, UndoTarget::CurrentField, 0, -1},
      {kSnapshotMove, UndoTarget::CurrentField, 2, -1},
      {kSnapshotRedoDelete, UndoTarget::Selection, 2, a},
      {3, UndoTarget::CurrentField, 0, a},
  };
  for (const Case& k : cases) {
    ClearSelection();
    for (int i = 0; i < k.selected; ++i) AddToSelection(int16_t(i));
    Editing().currentField = k.current;
    TakeFieldUndo(kSnapshotMove, UndoTarget::CurrentField);  // something to be discarded
    TakeFieldUndo(k.kind, k.target);
    // The old move must not stay behind when the new snapshot finds nothing, or an undo would put
    // back an earlier edit.
    EXPECT_EQ(FieldUndoSlot().kind, kSnapshotNone) << int(k.kind);
  }
}

TEST_F(FieldUndoTest, AlignAndMoveOfTheSelectionSaveTheRectangles) {
  AddToSelection(b);
  AddToSelection(a);
  for (uint8_t kind : {kSnapshotAlign, kSnapshotMove}) {
    TakeFieldUndo(kind, UndoTarget::Selection);
    EXPECT_EQ(FieldUndoSlot().kind, kind);
    int16_t index = -1;
    FieldRecord saved;
    // Field b was selected first, so a is entry 1.
    ASSERT_TRUE(SavedEntry(1, index, saved));
    EXPECT_EQ(index, a);
    EXPECT_EQ(saved.rect, (RECT{10, 10, 60, 40}));
    // Unlike a delete, these kinds leave the text with the field.
    EXPECT_NE(Record(a).dataHandle, 0);
  }
}

TEST_F(FieldUndoTest, AttributesSaveWholeRecords) {
  AddToSelection(c);
  // One selected field is enough here, where Align would need two.
  TakeFieldUndo(kSnapshotAttributes, UndoTarget::Selection);
  int16_t index = -1;
  FieldRecord saved;
  ASSERT_TRUE(SavedEntry(0, index, saved));
  EXPECT_EQ(saved, Record(c));
  // SavedEntry hands out a copy, so a change reaches the snapshot only through StoreSavedEntry.
  FieldRecord changed = saved;
  changed.font.lfWeight = 700;
  ASSERT_TRUE(StoreSavedEntry(0, changed));
  ASSERT_TRUE(SavedEntry(0, index, saved));
  EXPECT_EQ(saved.font.lfWeight, 700);
  // An index past the last entry gives false.
  EXPECT_FALSE(SavedEntry(1, index, saved));
}

TEST_F(FieldUndoTest, ACompactedTableVoidsTheSnapshotButItsTextsAreStillFreed) {
  AddToSelection(a);
  TakeFieldUndo(kSnapshotDelete, UndoTarget::Selection);
  // Deletes the field by hand: the slot's flag, the live count and the deleted marker are changed
  // together so that they agree when the table is compacted.
  uint8_t deleted = kSlotDeleted;
  SetFieldAttr(a, FieldAttr::Flags, &deleted);
  Doc().liveCount -= 1;
  Doc().deletedPresent = true;
  ASSERT_TRUE(CompactFieldTable());
  // Compacting drops slot 0, so the remaining fields move and the saved indexes no longer name the
  // same ones. The snapshot cannot be applied any more, but it still owns its blocks.
  EXPECT_FALSE(FieldUndoValid());
  EXPECT_EQ(Doc().slotCount, 2);
  const size_t blocks = GlobalBlockCount();
  DiscardFieldUndo();
  EXPECT_EQ(GlobalBlockCount(), blocks - 3);  // indexes, records and a's text
}

TEST_F(FieldUndoTest, RedoDeleteHoldsNothing) {
  AddToSelection(a);
  TakeFieldUndo(kSnapshotDelete, UndoTarget::Selection);
  int16_t index = -1;
  FieldRecord saved;
  ASSERT_TRUE(SavedEntry(0, index, saved));
  SetFieldAttr(a, FieldAttr::DataHandle, &saved.dataHandle);  // as Undo gives it back
  const size_t blocks = GlobalBlockCount();
  // The handle must be back in the field before this call, as the slot then gives up its records
  // and with them its claim to the text. Two blocks go, the indexes and the records.
  BecomeRedoDelete();
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotRedoDelete);
  EXPECT_EQ(FieldUndoSlot().field, kSnapshotWholeSelection);
  EXPECT_EQ(GlobalBlockCount(), blocks - 2);
  DiscardFieldUndo();
  EXPECT_EQ(GlobalBlockCount(), blocks - 2);  // a's text stays a's
  // Locking the block and reading the text shows that the discard did not free it.
  EXPECT_STREQ(LockAs<const char>(Record(a).dataHandle), "alpha");
  GlobalUnlock(Record(a).dataHandle);
}

}  // namespace
}  // namespace tessaly
