/*
 * Keeps the form's fields in one growable block of fixed-size slots, chained by index in both
 * directions. Reading decodes a copy of a slot's links or record; changing one decodes, edits and
 * encodes it back. AddField appends behind the tail and grows the block ahead of need; at the byte
 * limit, if deleted slots exist, it calls CompactFieldTable, which feeds the live records back
 * through AddField into a new table. ResetDocument has to make a table before fields can be added.
 * Slot spans point into the block, so they must be fetched again after it grows or is replaced.
 */
#include "document/field_table.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <span>

#include "document/current_attributes.h"
#include "document/process_globals.h"
#include "platform/base/byte_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/posted_commands.h"
#include "platform/base/show_message.h"
#include "resources/string_ids.h"

namespace tessaly {
namespace {

constexpr uint16_t kSortTopDown = 185;
constexpr uint16_t kSortRightToLeft = 186;
constexpr int16_t kRegularWeight = 400;
constexpr int16_t kBoldWeight = 700;

// The 250 bytes of slot `index` in `table`, or an empty span.
std::span<uint8_t> SlotIn(HGLOBAL table, int32_t index) {
  auto* base = LockAs<uint8_t>(table);
  if (!base || index < 0) return {};
  size_t offset = size_t(index) * kFieldSlotSize;
  // The whole slot has to fit in the block, not just its first byte: slot 19 ends at 4750 + 250 =
  // 5000, the size of a fresh 20-slot table.
  if (offset + kFieldSlotSize > GlobalSize(table)) {
    GlobalUnlock(table);
    return {};
  }
  GlobalUnlock(table);  // locking does not pin; the span lives until the next resize
  return std::span<uint8_t>(base + offset, kFieldSlotSize);
}

// Slot `index` of the document when it is in use (below slotCount).
std::span<uint8_t> UsedSlot(int16_t index) {
  // Deleted slots still count as used here, so callers that want live fields test the flag
  // themselves.
  if (index < 0 || uint16_t(index) >= Doc().slotCount) return {};
  return SlotIn(Doc().fieldTable, index);
}

FieldSlotLinks LinksOf(std::span<const uint8_t> slot) {
  ByteReader in(slot);
  FieldSlotLinks links;
  links.flags = in.u8();
  links.previous = in.i16();
  links.next = in.i16();
  return links;
}

void PutLinks(std::span<uint8_t> slot, const FieldSlotLinks& links) {
  ByteWriter out(slot);
  out.u8(links.flags);
  out.i16(links.previous);
  out.i16(links.next);
}

FieldRecord RecordOf(std::span<const uint8_t> slot) {
  FieldRecord record;
  DecodeFieldRecord(slot.subspan(kSlotRecord), record);
  return record;
}

void PutRecord(std::span<uint8_t> slot, const FieldRecord& record) {
  EncodeFieldRecord(record, slot.subspan(kSlotRecord));
}

// Steps along the list from `index` (previous or next links) to the nearest
// live slot; at most slotCount steps.
int16_t NearestLive(int16_t index, bool forward) {
  // The starting slot may itself be deleted, since its links still lead on. With 0, 1, 2 linked
  // and 1 deleted, going forward from 0 passes 1 and returns 2. The step budget turns a circular
  // chain into -1 instead of an endless loop.
  int steps = Doc().slotCount;
  std::span<uint8_t> slot = UsedSlot(index);
  if (slot.empty()) return -1;
  FieldSlotLinks links = LinksOf(slot);
  int16_t at = forward ? links.next : links.previous;
  while (at != -1 && steps-- > 0) {
    slot = UsedSlot(at);
    if (slot.empty()) return -1;
    links = LinksOf(slot);
    if (!(links.flags & kSlotDeleted)) return at;
    at = forward ? links.next : links.previous;
  }
  return -1;
}

void StampToday(FormHeader& header) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The values are stored as gmtime_r gives them: years since 1900 and months from 0, so March
  // 2024 is 124 and 2.
  header.saveYear = int16_t(utc.tm_year);
  header.saveMonth = int16_t(utc.tm_mon);
  header.saveDay = int16_t(utc.tm_mday);
}

FormHeader FreshHeader() {
  FormHeader header;  // magic, version, word 4 and the counts as a new form has them
  StampToday(header);
  return header;
}

// Makes room for one more slot when the table is full. A failed growth
// leaves the table as it was, still usable.
bool GrowIfFull() {
  FormDocument& doc = Doc();
  if (doc.slotCount < doc.capacity) return true;
  if (!doc.fieldTable) return false;
  uint32_t slots = uint32_t(doc.capacity) + kFieldTableStep;
  // The result is kept apart from doc.fieldTable until it is known to be good, because a failed
  // reallocation leaves the old handle valid.
  HGLOBAL grown = GlobalReAlloc(doc.fieldTable, slots * kFieldSlotSize, GHND);
  if (!grown) return false;
  doc.fieldTable = grown;
  doc.capacity = uint16_t(slots);
  return true;
}

// Counts slots in use plus the next one, not capacity: with 261 used, 262 * 250 = 65500 still
// fits; with 262 used, 65750 does not. Capacity itself may step from 260 to 280 and pass the
// limit.
bool TableIsFull() { return (uint32_t(Doc().slotCount) + 1) * kFieldSlotSize > kFieldTableByteLimit; }

void PostResort() {
  PostMainCommand(Process().fieldSortMode == kSortModeRightToLeft ? kSortRightToLeft : kSortTopDown);
}

uint32_t& TableGeneration() {
  static uint32_t generation = 0;
  return generation;
}

}  // namespace

uint32_t FieldTableGeneration() { return TableGeneration(); }

bool ResetDocument() {
  FormDocument& doc = Doc();
  ++TableGeneration();
  // Capacity stays 0 until the allocation succeeds, so after a failure GrowIfFull finds no room
  // and no block, and AddField refuses. The modified, orderDirty and deletedPresent flags are left
  // to the callers.
  doc.capacity = 0;
  doc.slotCount = 0;
  doc.head = doc.tail = -1;
  doc.liveCount = 0;
  doc.header = FreshHeader();
  doc.fieldTable = GlobalAlloc(GHND, uint32_t(kFieldTableStep) * kFieldSlotSize);
  if (!doc.fieldTable) return false;
  doc.capacity = kFieldTableStep;
  return true;
}

void ReleaseFields() {
  FormDocument& doc = Doc();
  if (!doc.fieldTable) return;
  ForEachLiveField([](int16_t index) {
    std::span<uint8_t> slot = UsedSlot(index);
    FieldRecord record = RecordOf(slot);
    if (!record.dataHandle) return;
    GlobalFree(record.dataHandle);
    // The stored handle is cleared too, so the slot does not name a freed block while the walk
    // goes on.
    record.dataHandle = 0;
    PutRecord(slot, record);
  });
  GlobalFree(doc.fieldTable);
  doc.fieldTable = 0;
  doc.capacity = 0;
  doc.slotCount = 0;
  doc.head = doc.tail = -1;
  doc.liveCount = 0;
}

void InitNewFieldTemplate(FieldRecord& record) {
  const CurrentAttributes& attrs = CurrentAttrs();
  record.kind = uint8_t(Doc().currentKind);
  record.reserved1 = 1;
  record.textLength = 0;
  record.name.fill('\0');
  // The number counts deleted slots as well: three slots with one deleted give FIELD4. At most 262
  // slots keep the name well within 13 bytes.
  std::snprintf(record.name.data(), record.name.size(), "FIELD%d", int(Doc().slotCount) + 1);
  record.lineSpacing = attrs.currentLineSpacing;
  record.charSpacing = attrs.currentCharSpacing;
  record.font = attrs.currentFont;
  record.vertical = 0;
  record.reserved72 = 0;
  record.rect = RECT{};
  record.dataHandle = 0;
}

// Only the text handle is copied, not the text, so on success the block belongs to the table,
// which frees it in ReleaseFields. On -1 it remains the caller's.
int16_t AddField(const FieldRecord& record) {
  FormDocument& doc = Doc();
  // Tested again after a compaction, which clears deletedPresent; if that won no room, the second
  // pass ends with the message instead of looping.
  while (TableIsFull()) {
    if (!doc.deletedPresent) {
      ShowPlainMessage("Field alloc fail!", "Error", MB_OK);
      return -1;
    }
    if (!CompactFieldTable()) {
      ShowMessage(kStringNotEnoughMemory, nullptr, MB_ICONSTOP);
      return -1;
    }
  }
  if (record.textLength == 0) return -1;
  if (!GrowIfFull()) {  // only after an earlier growth failed
    ShowMessage(kStringNotEnoughMemory, nullptr, MB_ICONSTOP);
    return -1;
  }
  int16_t index = int16_t(doc.slotCount);
  std::span<uint8_t> slot = SlotIn(doc.fieldTable, index);
  if (slot.empty()) return -1;
  // In an empty list the tail is -1, so the first slot correctly gets no previous neighbour.
  PutLinks(slot, FieldSlotLinks{0, doc.tail, -1});
  PutRecord(slot, record);
  if (doc.head == -1) {
    doc.head = index;
  } else {
    std::span<uint8_t> last = SlotIn(doc.fieldTable, doc.tail);
    // The old tail's links are read before being rewritten so that its flags and previous index
    // survive; it may be a deleted slot.
    FieldSlotLinks links = LinksOf(last);
    links.next = index;
    PutLinks(last, links);
  }
  doc.tail = index;
  doc.slotCount += 1;
  doc.liveCount += 1;
  // Growing comes after the last use of `slot` and `last`, because the block may move. The 20th
  // field fills the first table, so this is where it goes from 20 to 40 slots.
  GrowIfFull();  // a failure here is retried by the next add
  doc.modified = true;
  doc.orderDirty = true;
  // The command is posted, not run here, so the links are complete and the index is returned
  // before any sorting starts.
  PostResort();
  return index;
}

bool CompactFieldTable() {
  FormDocument& doc = Doc();
  // A copy of the whole document state, table handle and header included, so a failed allocation
  // can be undone by one assignment.
  FormDocument before = doc;
  HGLOBAL oldTable = doc.fieldTable;
  doc.fieldTable = 0;
  if (!ResetDocument()) {
    doc = before;
    return false;
  }
  int steps = before.slotCount;
  for (int16_t at = before.head; at != -1 && steps-- > 0;) {
    // Reads the old block directly, since UsedSlot now looks at the new table.
    std::span<uint8_t> slot = SlotIn(oldTable, at);
    if (slot.empty() || at >= int16_t(before.slotCount)) break;
    FieldSlotLinks links = LinksOf(slot);
    if (!(links.flags & kSlotDeleted)) {
      FieldRecord record = RecordOf(slot);
      // AddField turns away records without text, among others. Their text block would then have
      // no owner, so it is freed here.
      if (AddField(record) < 0 && record.dataHandle) GlobalFree(record.dataHandle);
    }
    at = links.next;
  }
  // Frees the slots only; the text blocks now belong to the copied records.
  GlobalFree(oldTable);
  doc.deletedPresent = false;
  return true;
}

bool GetFieldAttr(int16_t index, int selector, void* out) {
  std::span<uint8_t> slot = UsedSlot(index);
  if (slot.empty()) return false;
  FieldRecord record = RecordOf(slot);
  // Copies exactly the value's own size, so the caller's buffer must match the selector's type but
  // need not be aligned.
  auto put = [out](const auto& value) { std::memcpy(out, &value, sizeof value); };
  switch (static_cast<FieldAttr>(selector)) {
    case FieldAttr::PrevLive: put(NearestLive(index, false)); break;
    case FieldAttr::NextLive: put(NearestLive(index, true)); break;
    case FieldAttr::Rect: put(record.rect); break;
    case FieldAttr::DataHandle: put(record.dataHandle); break;
    case FieldAttr::Font: put(record.font); break;
    case FieldAttr::Name: std::memcpy(out, record.name.data(), record.name.size()); break;
    case FieldAttr::TextLength: put(record.textLength); break;
    case FieldAttr::Kind: put(record.kind); break;
    case FieldAttr::Reserved9: put(record.reserved72); break;
    case FieldAttr::Vertical: put(record.vertical); break;
    case FieldAttr::LineSpacing: put(record.lineSpacing); break;
    case FieldAttr::CharSpacing: put(record.charSpacing); break;
    case FieldAttr::Reserved13: put(int16_t(record.reserved1)); break;
    case FieldAttr::Bold: put(uint8_t(record.font.lfWeight == kRegularWeight ? 0 : 1)); break;
    case FieldAttr::Italic: put(record.font.lfItalic); break;
    case FieldAttr::Underline: put(record.font.lfUnderline); break;
    case FieldAttr::StrikeOut: put(record.font.lfStrikeOut); break;
    case FieldAttr::Flags: put(LinksOf(slot).flags); break;
    case FieldAttr::None: break;
    case FieldAttr::Record: put(record); break;
  }
  return true;
}

bool SetFieldAttr(int16_t index, int selector, const void* in) {
  std::span<uint8_t> slot = UsedSlot(index);
  if (slot.empty()) return false;
  // Leaves before the modified flag is set, unlike selectors 1, 2 and 19, which change nothing but
  // still reach the end and mark the document.
  if (selector < 1 || selector > 20) return true;
  FieldRecord record = RecordOf(slot);
  auto take = [in](auto& value) { std::memcpy(&value, in, sizeof value); };
  uint8_t byte = 0;
  int16_t word = 0;
  switch (static_cast<FieldAttr>(selector)) {
    case FieldAttr::PrevLive:
    case FieldAttr::NextLive: break;
    case FieldAttr::Rect: take(record.rect); break;
    case FieldAttr::DataHandle: take(record.dataHandle); break;
    case FieldAttr::Font: take(record.font); break;
    case FieldAttr::Name: {
      const char* text = static_cast<const char*>(in);
      // Looks at no more than 12 bytes of the input, so a longer string is cut without searching
      // for its end.
      SetFieldName(record, std::string_view(text, strnlen(text, kFieldNameSize - 1)));
      break;
    }
    case FieldAttr::TextLength: take(record.textLength); break;
    case FieldAttr::Kind: take(record.kind); break;
    case FieldAttr::Reserved9: take(record.reserved72); break;
    case FieldAttr::Vertical: take(record.vertical); break;
    case FieldAttr::LineSpacing: take(record.lineSpacing); break;
    case FieldAttr::CharSpacing: take(record.charSpacing); break;
    case FieldAttr::Reserved13: take(word); record.reserved1 = uint8_t(word); break;
    case FieldAttr::Bold: take(byte); record.font.lfWeight = byte ? kBoldWeight : kRegularWeight; break;
    case FieldAttr::Italic: take(record.font.lfItalic); break;
    case FieldAttr::Underline: take(record.font.lfUnderline); break;
    case FieldAttr::StrikeOut: take(record.font.lfStrikeOut); break;
    case FieldAttr::Flags: {
      // The flags lie in front of the record, so they are written to the slot here and PutRecord
      // below does not touch them. liveCount and deletedPresent are not adjusted: code that sets
      // the deleted bit must update them, as AddField compacts only when deletedPresent is set.
      FieldSlotLinks links = LinksOf(slot);
      take(links.flags);
      PutLinks(slot, links);
      break;
    }
    case FieldAttr::None: break;
    case FieldAttr::Record: take(record); break;
  }
  PutRecord(slot, record);
  Doc().modified = true;
  return true;
}

bool ReadSlotLinks(int16_t index, FieldSlotLinks& links) {
  std::span<uint8_t> slot = UsedSlot(index);
  if (slot.empty()) return false;
  links = LinksOf(slot);
  return true;
}

// Changes this one slot only. The caller must keep the neighbours' links and the document's head
// and tail in agreement, and set `modified` if the change should count.
bool WriteSlotLinks(int16_t index, const FieldSlotLinks& links) {
  std::span<uint8_t> slot = UsedSlot(index);
  if (slot.empty()) return false;
  PutLinks(slot, links);
  return true;
}

int16_t FirstLiveField() {
  FieldSlotLinks links;
  // An empty list has head -1, which fails here and gives -1.
  if (!ReadSlotLinks(Doc().head, links)) return -1;
  return (links.flags & kSlotDeleted) ? NearestLive(Doc().head, true) : Doc().head;
}

int16_t NextLiveField(int16_t index) { return NearestLive(index, true); }

}  // namespace tessaly
