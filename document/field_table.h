// The field table of the open form: `capacity` slots of 250 bytes in one
// movable block (FormDocument::fieldTable), linked into a list whose order is
// the reading, painting, Tab and file order.
//
// Slot layout: flags (bit 0 = deleted), int16 previous index, int16 next
// index (-1 = none), then the 245-byte FieldRecord. Slots are appended at
// index `slotCount` and never move except by compaction; a deleted slot stays
// linked until then and every walk skips it. At most 262 slots exist, so
// every slot lies within the first 64 KB of the block.
//
// Everything here runs on the user-interface thread and works on Doc().
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/field_record.h"

namespace tessaly {

constexpr size_t kFieldSlotSize = 250;
constexpr size_t kSlotFlags = 0;
constexpr size_t kSlotPrevious = 1;
constexpr size_t kSlotNext = 3;
constexpr size_t kSlotRecord = 5;
constexpr uint8_t kSlotDeleted = 0x01;
constexpr uint16_t kFieldTableStep = 20;           // slots added per growth
constexpr uint32_t kFieldTableByteLimit = 65536;   // all slots within 64 KB
constexpr uint16_t kMaxFieldSlots = kFieldTableByteLimit / kFieldSlotSize;  // 262

// Attribute selectors of GetFieldAttr / SetFieldAttr. The buffer behind
// `out` / `in` has the type named here:
enum class FieldAttr : int {
  PrevLive = 1,     // int16_t: nearest earlier live slot, -1 if none (get only)
  NextLive = 2,     // int16_t: nearest later live slot, -1 if none (get only)
  Rect = 3,         // RECT, page-image pixels
  DataHandle = 4,   // HGLOBAL of the text block
  Font = 5,         // LOGFONT
  Name = 6,         // get: char[13] (the stored bytes); set: a NUL-terminated
                    // string, cut to 12 bytes
  TextLength = 7,   // int16_t
  Kind = 8,         // uint8_t
  Reserved9 = 9,    // uint8_t (record byte 72)
  Vertical = 10,    // uint8_t
  LineSpacing = 11, // int16_t
  CharSpacing = 12, // int16_t
  Reserved13 = 13,  // int16_t: get widens record byte 1, set stores the low byte
  Bold = 14,        // uint8_t: get 0 when lfWeight is 400, else 1; set 0 -> 400, else 700
  Italic = 15,      // uint8_t
  Underline = 16,   // uint8_t
  StrikeOut = 17,   // uint8_t
  Flags = 18,       // uint8_t: the slot's flags byte (1 = deleted)
  None = 19,        // nothing, succeeds
  Record = 20,      // FieldRecord
};

// Empties the table and the header: a fresh zeroed block of 20 slots, empty
// list, header as for a form begun here (magic "UF", version 102, today's
// UTC date, one image-name record). Does not release the previous table or
// texts (ReleaseFields does). False when the block cannot be had; the table
// is then absent (fieldTable 0) and adds fail.
bool ResetDocument();

// Counts the tables ResetDocument has made in this process (a compaction
// makes one too). Slot indexes kept across a change of it name other fields.
uint32_t FieldTableGeneration();

// Frees the text block of every live field and the table block; the table
// is then absent until the next ResetDocument. Picture fields ('G') are freed
// the same way: this program creates none, and one read from a file carries
// only bytes, no drawing object.
void ReleaseFields();

// Fills `record` as the template of the next field: current kind, reserved
// byte 1, no text, name "FIELD<slotCount + 1>", the current spacings and
// font, horizontal, empty rectangle, no text block. Bytes 81..242 are left
// as they are.
void InitNewFieldTemplate(FieldRecord& record);

// Appends a copy of `record` at the end of the list and returns its index;
// -1 when the record has no text (silently) or the table is full ("Field
// alloc fail!", after compacting when deleted slots exist). Sets `modified`
// and `orderDirty` and posts the re-sort command (186 right-to-left, else
// 185) on success.
int16_t AddField(const FieldRecord& record);

// One attribute of slot `index`; false without effect when the table is
// absent or `index` is not below slotCount (negative indices included).
// Selectors outside 1..20 do nothing and succeed; Set ignores 1 and 2 and
// marks the document modified for every selector it accepts.
bool GetFieldAttr(int16_t index, int selector, void* out);
bool SetFieldAttr(int16_t index, int selector, const void* in);
inline bool GetFieldAttr(int16_t index, FieldAttr selector, void* out) {
  return GetFieldAttr(index, static_cast<int>(selector), out);
}
inline bool SetFieldAttr(int16_t index, FieldAttr selector, const void* in) {
  return SetFieldAttr(index, static_cast<int>(selector), in);
}

// Rebuilds the table without deleted slots, keeping list order and texts;
// slots are renumbered from 0 and the header is reset as by ResetDocument.
// False (everything as before) when the new block cannot be had.
bool CompactFieldTable();

// The links of a slot, for code that reorders the list (field sorting).
struct FieldSlotLinks {
  uint8_t flags = 0;
  int16_t previous = -1;
  int16_t next = -1;
};
bool ReadSlotLinks(int16_t index, FieldSlotLinks& links);
bool WriteSlotLinks(int16_t index, const FieldSlotLinks& links);

// Walking the list: the first live slot from the head, the next live slot
// after `index` (both -1 at the end). ForEachLiveField calls fn(index) for
// every live slot in list order and stops after slotCount steps, so a broken
// link can never make it loop.
int16_t FirstLiveField();
int16_t NextLiveField(int16_t index);
template <typename Fn>
void ForEachLiveField(Fn&& fn);

}  // namespace tessaly

#include "document/form_document.h"

namespace tessaly {

template <typename Fn>
void ForEachLiveField(Fn&& fn) {
  int steps = Doc().slotCount;
  for (int16_t i = FirstLiveField(); i >= 0 && steps-- > 0; i = NextLiveField(i)) fn(i);
}

}  // namespace tessaly
