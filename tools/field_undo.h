// The field undo slot: one level of undo for the input data and select field
// tools, taken by kind before each undoable change. One instance for the
// process (user-interface thread only).
//
// A snapshot belongs either to one field (`field`, in `single`) or to the
// whole selection (`field` = kSnapshotWholeSelection, `count` entries in
// `indexes` and `records`, in selection order). Each kind saves only what it
// needs of a record: its rectangle, its text handle, or all of it.
//
// | kind | taken by                      | saved                                     |
// |------|-------------------------------|-------------------------------------------|
// | 1    | Cut, Clear                    | the field(s) and their text handles; the  |
// |      |                               | fields' own handles are set to 0, so the  |
// |      |                               | delete that follows frees no text: the    |
// |      |                               | slot owns those texts                     |
// | 2    | Undo of 1                     | nothing                                   |
// | 4    | alignment                     | selection of 2 or more: the rectangles    |
// | 5    | character formatting          | the whole records                         |
// | 7    | Paste of one text at the mark | the current field and a copy of its text  |
// |      |                               | (the slot owns the copy)                  |
// | 8    | the tools' moves              | the rectangles                            |
// | 20   | Paste creating a field        | the new (current) field                   |
//
// Taking a snapshot first discards the one before (freeing its blocks and
// the texts it owns). When the kind finds nothing to save (no current field,
// no selection, fewer than two fields to align), the slot stays empty (kind
// 0) and Undo is unavailable.
//
// The slot names fields by table slot. A compaction of the table renumbers
// the slots, so a snapshot taken before one is void (`Valid()` false): Undo
// then has nothing to do and the slot only frees what it owns.
#pragma once

#include <cstdint>

#include "document/field_record.h"
#include "platform/base/handles.h"

namespace tessaly {

constexpr uint8_t kSnapshotNone = 0;
constexpr uint8_t kSnapshotDelete = 1;
constexpr uint8_t kSnapshotRedoDelete = 2;
constexpr uint8_t kSnapshotAlign = 4;
constexpr uint8_t kSnapshotAttributes = 5;
constexpr uint8_t kSnapshotPasteText = 7;
constexpr uint8_t kSnapshotMove = 8;
constexpr uint8_t kSnapshotPasteField = 20;

constexpr int16_t kSnapshotWholeSelection = -2;

struct FieldUndo {
  uint8_t kind = kSnapshotNone;
  int16_t field = -1;       // the field, or kSnapshotWholeSelection
  int16_t count = 0;        // fields saved for the whole selection
  HGLOBAL indexes = 0;      // count int16 slot indexes, selection order
  HGLOBAL records = 0;      // count 245-byte records, as the field table stores them
  FieldRecord single;       // one field's saved rectangle, text handle or record
  int16_t savedHead = -1;   // the document's head and tail before a delete
  int16_t savedTail = -1;
  uint32_t generation = 0;  // FieldTableGeneration() when taken
};

FieldUndo& FieldUndoSlot();
// Discards the snapshot: the slot of a fresh process.
void ResetFieldUndo();

// What the active tool has in hand: the input data tool's current field, or
// the select field tool's selection.
enum class UndoTarget { CurrentField, Selection };

// Takes the snapshot of `kind` of the target (see the table above), after
// discarding the one before.
void TakeFieldUndo(uint8_t kind, UndoTarget target);

// Frees the blocks and the texts the snapshot owns; kind 0 afterwards.
void DiscardFieldUndo();

// Undo of kind 1 gave the texts back to their fields: the slot becomes
// kind 2 (Redo delete) of the same field or selection, holding nothing.
void BecomeRedoDelete();

// True when the slot holds a snapshot taken on the present table.
bool FieldUndoValid();

// The saved entries of a whole-selection snapshot: entry `position`'s slot
// index and record (false beyond count), and writing a record back.
bool SavedEntry(int position, int16_t& index, FieldRecord& record);
bool StoreSavedEntry(int position, const FieldRecord& record);

}  // namespace tessaly
