/*
 * Keeps the set of selected field slots in one movable block reached through Selection(). The
 * functions lock the block only for their own duration, because growing it can change both handle
 * and address, so no pointer into it is kept between calls. AddToSelection checks for a duplicate,
 * makes room and then stores; SelectFieldsInRect rebuilds the whole set through it.
 */
#include "tools/field_selection.h"

#include "document/field_table.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/base/state_reset.h"
#include "resources/string_ids.h"

namespace tessaly {
namespace {

constexpr uint16_t kStringFieldIndexError = 5;  // "Field index error!"

int16_t* LockIndexes() { return LockAs<int16_t>(Selection().indexes); }
void UnlockIndexes() { GlobalUnlock(Selection().indexes); }

int Find(const int16_t* indexes, uint16_t count, int16_t index) {
  for (int position = 0; position < count; ++position)
    if (indexes[position] == index) return position;
  return -1;
}

// Room for one more index: the first block, or one grown by a step.
bool MakeRoom() {
  FieldSelection& s = Selection();
  if (s.indexes && s.count < s.capacity) return true;
  // A full block of 20 grows to 40 indexes, 80 bytes. Handle and capacity change only after
  // success, so a failed grow leaves the old block and its entries in use.
  const uint32_t capacity = uint32_t(s.capacity) + kSelectionStep;
  const uint32_t bytes = capacity * sizeof(int16_t);
  HGLOBAL block = s.indexes ? GlobalReAlloc(s.indexes, bytes, GHND) : GlobalAlloc(GHND, bytes);
  if (!block) return false;
  s.indexes = block;
  s.capacity = uint16_t(capacity);
  return true;
}

// The strict comparisons make edges half-open: a field ending at 10 does not meet a rectangle
// starting at 10. A zero-size rectangle strictly inside a field does meet it.
bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

FieldSelection& Selection() {
  static FieldSelection instance;
  return instance;
}

void ResetFieldSelection() {
  FieldSelection& s = Selection();
  if (s.indexes) GlobalFree(s.indexes);
  s = FieldSelection{};
}

void ClearSelection() { Selection().count = 0; }

bool IsSelected(int16_t index) {
  const FieldSelection& s = Selection();
  if (s.count == 0) return false;
  const int16_t* indexes = LockIndexes();
  if (!indexes) return false;
  const bool found = Find(indexes, s.count, index) >= 0;
  UnlockIndexes();
  return found;
}

int16_t SelectionAt(int position) {
  const FieldSelection& s = Selection();
  if (position < 0 || position >= s.count) return -1;
  const int16_t* indexes = LockIndexes();
  if (!indexes) return -1;
  const int16_t index = indexes[position];
  UnlockIndexes();
  return index;
}

int16_t AddToSelection(int16_t index) {
  if (index < 0) {
    ShowMessage(kStringFieldIndexError, nullptr, MB_ICONEXCLAMATION);
    return -1;
  }
  if (IsSelected(index)) return -1;
  if (!MakeRoom()) {
    ShowMessage(kStringNotEnoughMemory, nullptr, MB_ICONSTOP);
    return -1;
  }
  FieldSelection& s = Selection();
  // Locked only after MakeRoom, which may have put another block in place.
  int16_t* indexes = LockIndexes();
  if (!indexes) return -1;
  const int16_t position = int16_t(s.count);
  indexes[position] = index;
  UnlockIndexes();
  s.count = uint16_t(s.count + 1);
  return position;
}

void RemoveFromSelection(int16_t index) {
  FieldSelection& s = Selection();
  if (s.count == 0) return;
  int16_t* indexes = LockIndexes();
  if (!indexes) return;
  const int position = Find(indexes, s.count, index);
  if (position >= 0) {
    s.count = uint16_t(s.count - 1);
    // Removing 4 from 4, 7, 9 leaves 9, 7. A ForEachSelected walk that removes its current field
    // therefore passes over the entry moved here.
    indexes[position] = indexes[s.count];
    indexes[s.count] = 0;
  }
  UnlockIndexes();
}

int16_t SelectFieldsInRect(const RECT& pageRect) {
  // Cleared before the table check, so a document without a field table ends with nothing
  // selected.
  ClearSelection();
  if (!Doc().fieldTable) return 0;
  ForEachLiveField([&](int16_t index) {
    RECT field{};
    if (GetFieldAttr(index, FieldAttr::Rect, &field) && Meets(field, pageRect)) AddToSelection(index);
  });
  return int16_t(Selection().count);
}

namespace {

const StateReset kReset{"field selection", ResetStage::Subsystems, ResetFieldSelection};

}  // namespace

}  // namespace tessaly
