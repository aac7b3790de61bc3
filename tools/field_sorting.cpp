/*
 * Puts the field chain in reading order by rewriting the previous and next links inside the
 * table's raw bytes; the records stay where they are, so slot indexes held elsewhere still name
 * the same fields. SortFields reads one key per used slot, sorts the keys with SortsBefore, finds
 * the first and last live slots and then links neighbours. The document's head and tail are stored
 * last, once the links agree with them.
 */
#include "tools/field_sorting.h"

#include <algorithm>
#include <array>
#include <span>

#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/byte_io.h"
#include "platform/base/global_memory.h"

namespace tessaly {
namespace {

constexpr uint16_t kSortTopDownCommand = 185;
constexpr uint16_t kSortRightToLeftCommand = 186;
constexpr size_t kSlotRectOffset = kSlotRecord + kRecordRect;

// The table's used slots as bytes, or empty when the block is too small for
// slotCount (the sort then leaves the chain alone).
std::span<uint8_t> UsedSlots() {
  const FormDocument& doc = Doc();
  const size_t bytes = size_t(doc.slotCount) * kFieldSlotSize;
  auto* base = LockAs<uint8_t>(doc.fieldTable);
  if (!base) return {};
  GlobalUnlock(doc.fieldTable);  // locking does not pin: the span lives until the next resize
  if (GlobalSize(doc.fieldTable) < bytes) return {};
  return std::span<uint8_t>(base, bytes);
}

std::span<uint8_t> SlotBytes(std::span<uint8_t> slots, int16_t index) {
  return slots.subspan(size_t(index) * kFieldSlotSize, kFieldSlotSize);
}

bool Deleted(std::span<uint8_t> slots, int16_t index) {
  return (SlotBytes(slots, index)[kSlotFlags] & kSlotDeleted) != 0;
}

FieldSortKey KeyOf(std::span<uint8_t> slots, int16_t index) {
  ByteReader in(SlotBytes(slots, index).subspan(kSlotRectOffset, 4));
  FieldSortKey key;
  key.slot = index;
  key.left = in.i16();
  key.top = in.i16();
  return key;
}

void Link(std::span<uint8_t> slots, int16_t index, int16_t previous, int16_t next) {
  ByteWriter out(SlotBytes(slots, index).subspan(kSlotPrevious, 4));
  out.i16(previous);
  out.i16(next);
}

}  // namespace

uint16_t SortCommandFor(uint8_t mode) {
  return mode == kSortModeRightToLeft ? kSortRightToLeftCommand : kSortTopDownCommand;
}

bool SortsBefore(uint8_t mode, const FieldSortKey& p, const FieldSortKey& q) {
  // Two keys with equal edges give false both ways round, the strict ordering that std::sort
  // requires.
  if (mode == kSortModeRightToLeft) return p.left != q.left ? p.left > q.left : p.top < q.top;
  return p.top != q.top ? p.top < q.top : p.left < q.left;
}

void SortFields(uint8_t mode) {
  FormDocument& doc = Doc();
  const int count = doc.slotCount;
  // The key array below has room for kMaxFieldSlots entries, so a larger count must stop here,
  // with the chain untouched.
  if (count < 2 || count > kMaxFieldSlots) return;
  std::span<uint8_t> slots = UsedSlots();
  if (slots.empty()) return;

  std::array<FieldSortKey, kMaxFieldSlots> keys;
  for (int16_t i = 0; i < count; ++i) keys[size_t(i)] = KeyOf(slots, i);
  std::sort(keys.begin(), keys.begin() + count,
            [mode](const FieldSortKey& p, const FieldSortKey& q) { return SortsBefore(mode, p, q); });

  int16_t head = -1;
  int16_t tail = -1;
  for (int k = 0; k < count; ++k) {
    if (Deleted(slots, keys[size_t(k)].slot)) continue;
    if (head == -1) head = keys[size_t(k)].slot;
    tail = keys[size_t(k)].slot;
  }
  for (int k = 0; k < count; ++k) {
    const int16_t slot = keys[size_t(k)].slot;
    int16_t previous = k > 0 ? keys[size_t(k - 1)].slot : int16_t(-1);
    int16_t next = k + 1 < count ? keys[size_t(k + 1)].slot : int16_t(-1);
    // Take the sorted order 3, 1, 2, 0 with 3 and 0 deleted: 1 is the head and gets previous -1, 2
    // is the tail and gets next -1. Slot 3 still points on to 1 and slot 0 back to 2, so a walk
    // that stands on a deleted slot can return to the live ones.
    if (slot == head) previous = -1;
    if (slot == tail) next = -1;
    Link(slots, slot, previous, next);
  }
  doc.head = head;
  doc.tail = tail;
}

}  // namespace tessaly
