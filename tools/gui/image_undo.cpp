/*
 * Keeps one image snapshot and, for a delete, takes the selection's bitmaps over. Each new
 * snapshot first deletes what the last one held, so at most one set of bitmaps is kept.
 */
#include "tools/gui/image_undo.h"

#include "platform/base/state_reset.h"
#include "platform/gdi/gdi_objects.h"
#include "tools/image_selection.h"

namespace tessaly {
namespace {

void Delete(HBITMAP& bitmap) {
  if (!IsNull(bitmap)) DeleteObject(bitmap);
  bitmap = HBITMAP{};
}

}  // namespace

ImageUndo& ImageUndoSlot() {
  static ImageUndo instance;
  return instance;
}

void ResetImageUndo() { DiscardImageUndo(); }

void DiscardImageUndo() {
  ImageUndo& slot = ImageUndoSlot();
  Delete(slot.floating);
  Delete(slot.floatingView);
  slot = ImageUndo{};
}

void TakeImageUndo(uint8_t kind) {
  DiscardImageUndo();
  ImageUndo& slot = ImageUndoSlot();
  ImageSelection& sel = ImageSel();
  switch (kind) {
    case kImageSnapshotDelete:
      slot.floating = sel.floating;
      slot.floatingView = sel.floatingView;
      // Cleared so that each bitmap has one owner; otherwise the slot and the selection would both
      // delete it.
      sel.floating = sel.floatingView = HBITMAP{};
      slot.selection = sel.selection;
      break;
    case kImageSnapshotMove:
      slot.selection = sel.selection;
      break;
    case kImageSnapshotRedoDelete:
    case kImageSnapshotPaste:
      break;
    default:
      return;
  }
  // Set last, so an unknown kind returns with the slot still empty.
  slot.kind = kind;
}

namespace {

// Before the GDI stage, while the bitmaps can still be deleted.
const StateReset kReset{"image undo slot", ResetStage::WindowParts, ResetImageUndo};

}  // namespace

}  // namespace tessaly
