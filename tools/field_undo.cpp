/*
 * Keeps one snapshot of fields as they were before a change and settles who owns the text blocks
 * it refers to. TakeFieldUndo discards the old snapshot, notes head, tail and table generation,
 * then saves either the current field into `single` or the selection into two parallel blocks; if
 * nothing could be saved, it empties the slot again. Saved entries are read and written by
 * position through SavedEntry and StoreSavedEntry. Discarding frees the texts of the kinds that
 * own them, unless BecomeRedoDelete has let go of them first.
 */
#include "tools/field_undo.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "document/editing_state.h"
#include "document/field_table.h"
#include "platform/base/global_memory.h"
#include "platform/base/state_reset.h"
#include "tools/field_selection.h"

namespace tessaly {
namespace {

using RecordBytes = std::array<uint8_t, kFieldRecordSize>;

// For these kinds the saved dataHandle belongs to the slot: taken from the field for a delete, a
// separate copy for a pasted text. For the other kinds it is just a value the record carried, and
// freeing it would take the text from a field that still uses it.
bool OwnsTexts(uint8_t kind) { return kind == kSnapshotDelete || kind == kSnapshotPasteText; }

void FreeBlock(HGLOBAL& block) {
  if (block) GlobalFree(block);
  block = 0;
}

// Copies a text block into a new block of the same size.
HGLOBAL CopyOfBlock(HGLOBAL block) {
  const uint32_t size = GlobalSize(block);
  // Size 0 means there is no text to copy; the snapshot then holds handle 0, which FreeBlock
  // passes over.
  if (size == 0) return 0;
  HGLOBAL copy = GlobalAlloc(GHND, size);
  const void* from = GlobalLock(block);
  void* to = GlobalLock(copy);
  if (from && to) std::memcpy(to, from, size);
  if (from) GlobalUnlock(block);
  if (to) GlobalUnlock(copy);
  // FreeBlock zeroes `copy` through its reference, so a failed copy returns 0 and not a freed
  // handle.
  if (!from || !to) FreeBlock(copy);
  return copy;
}

// One saved field: what `kind` keeps of its record.
bool SaveField(uint8_t kind, int16_t index, FieldRecord& saved) {
  if (!GetFieldAttr(index, FieldAttr::Record, &saved)) return false;
  switch (kind) {
    case kSnapshotDelete: {
      // The text goes to the slot (saved keeps its handle); the field keeps
      // none, so deleting it frees nothing.
      const HGLOBAL none = 0;
      SetFieldAttr(index, FieldAttr::DataHandle, &none);
      break;
    }
    case kSnapshotPasteText:
      saved.dataHandle = CopyOfBlock(saved.dataHandle);
      break;
    default:
      break;
  }
  return true;
}

bool SaveSelection(uint8_t kind) {
  FieldUndo& slot = FieldUndoSlot();
  const uint16_t count = SelectionCount();
  slot.indexes = GlobalAlloc(GHND, uint32_t(count) * sizeof(int16_t));
  slot.records = GlobalAlloc(GHND, uint32_t(count) * kFieldRecordSize);
  int16_t* indexes = LockAs<int16_t>(slot.indexes);
  uint8_t* records = LockAs<uint8_t>(slot.records);
  const bool locked = indexes && records;
  if (locked) {
    int16_t saved = 0;
    ForEachSelected([&](int16_t index) {
      FieldRecord record;
      if (!SaveField(kind, index, record)) return;
      indexes[saved] = index;
      EncodeFieldRecord(record, std::span<uint8_t>(records + size_t(saved) * kFieldRecordSize, kFieldRecordSize));
      // Advances only for fields that were saved, which keeps the entries packed: if the second of
      // three fails, entries 0 and 1 hold the first and third, and count becomes 2.
      ++saved;
    });
    slot.count = saved;
  }
  if (indexes) GlobalUnlock(slot.indexes);
  if (records) GlobalUnlock(slot.records);
  // Set even when locking failed, so that a discard walks the counted entries, none in that case,
  // and leaves `single` alone.
  slot.field = kSnapshotWholeSelection;
  return locked && slot.count > 0;
}

bool SaveCurrentField(uint8_t kind) {
  FieldUndo& slot = FieldUndoSlot();
  const int16_t current = Editing().currentField;
  if (current < 0 || !SaveField(kind, current, slot.single)) return false;
  slot.field = current;
  return true;
}

bool Save(uint8_t kind, UndoTarget target) {
  const bool selection = target == UndoTarget::Selection;
  switch (kind) {
    case kSnapshotDelete:
    case kSnapshotAttributes:
    case kSnapshotMove:
      return selection ? SelectionCount() > 0 && SaveSelection(kind) : SaveCurrentField(kind);
    case kSnapshotAlign:
      // A single field is its own bounding box, so aligning it would move nothing.
      return selection && SelectionCount() >= 2 && SaveSelection(kind);
    case kSnapshotPasteText:
    case kSnapshotPasteField:
      return !selection && SaveCurrentField(kind);
    default:
      return false;
  }
}

// The texts a kind-1 or kind-7 snapshot holds.
void FreeOwnedTexts() {
  FieldUndo& slot = FieldUndoSlot();
  if (!OwnsTexts(slot.kind)) return;
  if (slot.field != kSnapshotWholeSelection) {
    FreeBlock(slot.single.dataHandle);
    return;
  }
  for (int position = 0; position < slot.count; ++position) {
    int16_t index = -1;
    FieldRecord record;
    if (SavedEntry(position, index, record)) FreeBlock(record.dataHandle);
  }
}

}  // namespace

FieldUndo& FieldUndoSlot() {
  static FieldUndo instance;
  return instance;
}

void ResetFieldUndo() { DiscardFieldUndo(); }

void DiscardFieldUndo() {
  FieldUndo& slot = FieldUndoSlot();
  // Has to come first: for a whole selection the text handles are read out of the blocks freed
  // below.
  FreeOwnedTexts();
  FreeBlock(slot.indexes);
  FreeBlock(slot.records);
  slot = FieldUndo{};
}

void TakeFieldUndo(uint8_t kind, UndoTarget target) {
  DiscardFieldUndo();
  FieldUndo& slot = FieldUndoSlot();
  const FormDocument& doc = Doc();
  slot.savedHead = doc.head;
  slot.savedTail = doc.tail;
  slot.generation = FieldTableGeneration();
  slot.kind = kind;  // set first: a partial save frees what it took
  if (!Save(kind, target)) DiscardFieldUndo();
}

void BecomeRedoDelete() {
  FieldUndo& slot = FieldUndoSlot();
  // Only the blocks go. The texts named in the records belong to their fields again, so
  // DiscardFieldUndo in this place would free texts in use. The field, head, tail and generation
  // stay, so FieldUndoValid still works for the redo.
  FreeBlock(slot.indexes);
  FreeBlock(slot.records);
  slot.count = 0;
  slot.single.dataHandle = 0;
  slot.kind = kSnapshotRedoDelete;
}

bool FieldUndoValid() {
  const FieldUndo& slot = FieldUndoSlot();
  return slot.kind != kSnapshotNone && slot.generation == FieldTableGeneration();
}

bool SavedEntry(int position, int16_t& index, FieldRecord& record) {
  const FieldUndo& slot = FieldUndoSlot();
  if (position < 0 || position >= slot.count) return false;
  const int16_t* indexes = LockAs<const int16_t>(slot.indexes);
  const uint8_t* records = LockAs<const uint8_t>(slot.records);
  const bool ok = indexes && records &&
                  DecodeFieldRecord(std::span<const uint8_t>(records + size_t(position) * kFieldRecordSize,
                                                             kFieldRecordSize),
                                    record);
  // On failure the caller's index keeps the value it had.
  if (ok) index = indexes[position];
  if (indexes) GlobalUnlock(slot.indexes);
  if (records) GlobalUnlock(slot.records);
  return ok;
}

bool StoreSavedEntry(int position, const FieldRecord& record) {
  const FieldUndo& slot = FieldUndoSlot();
  if (position < 0 || position >= slot.count) return false;
  uint8_t* records = LockAs<uint8_t>(slot.records);
  if (!records) return false;
  // Entry 2 starts at byte 490, after two records of 245 bytes.
  const bool ok = EncodeFieldRecord(
      record, std::span<uint8_t>(records + size_t(position) * kFieldRecordSize, kFieldRecordSize));
  GlobalUnlock(slot.records);
  return ok;
}

namespace {

const StateReset kReset{"field undo slot", ResetStage::Subsystems, ResetFieldUndo};

}  // namespace

}  // namespace tessaly
