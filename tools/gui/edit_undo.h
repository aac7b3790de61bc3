// Undo for the Edit and Character commands and the tools: taking a snapshot
// into the active tool's slot, and the Undo/Redo command (120).
//
// The select image tool uses the image slot (tools/gui/image_undo.h), the
// other two the field slot (tools/field_undo.h): the input data tool for its
// current field, the select field tool for its selection. A snapshot is
// taken before the change it undoes; Undo restores it and turns it into its
// own redo, so Undo again toggles back.
#pragma once

#include <cstdint>

#include "tools/field_undo.h"
#include "tools/gui/image_undo.h"

namespace tessaly {

// Takes the snapshot of `kind` of what the active tool has in hand.
// For a change of attributes (character formatting):
//   TakeSnapshot(kSnapshotAttributes);   // before writing the fields
// saves the whole record of every selected field (select field tool) or of
// the current field (input data tool); Undo puts them back and repaints.
void TakeSnapshot(uint8_t kind);

// Discards the field slot (typing, a click on paper, First Field, leaving a
// field tool).
void DiscardFieldSnapshot();

// Whether Undo can act: the active tool's slot holds a snapshot.
bool UndoAvailable();

// Command 120: restores the active tool's snapshot and makes it its own
// redo (kinds 1 -> 2; 2 and 20 delete again; the exchanges of 4, 5, 7, 8
// toggle).
void UndoCommand();

}  // namespace tessaly
