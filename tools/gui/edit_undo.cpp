/*
 * Reads the active tool at each call, so both field tools share one slot and the select image tool
 * has its own. Other tools take no snapshot, yet UndoAvailable answers for the field slot under
 * them.
 */
#include "tools/gui/edit_undo.h"

#include "tools/field_selection.h"
#include "view/paint_state.h"

namespace tessaly {

void TakeSnapshot(uint8_t kind) {
  switch (Painting().activeTool) {
    case kToolInputData: TakeFieldUndo(kind, UndoTarget::CurrentField); break;
    case kToolSelectField: TakeFieldUndo(kind, UndoTarget::Selection); break;
    case kToolSelectImage: TakeImageUndo(kind); break;
    default: break;
  }
}

void DiscardFieldSnapshot() { DiscardFieldUndo(); }

bool UndoAvailable() {
  return Painting().activeTool == kToolSelectImage ? ImageUndoSlot().kind != kImageSnapshotNone : FieldUndoSlot().kind != kSnapshotNone;
}

}  // namespace tessaly
