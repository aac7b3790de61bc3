/*
 * Restores the active tool's snapshot and leaves in the slot what the next Undo needs to go back.
 * Moves, alignments, attributes and pasted text are exchanged: the saved value goes to the field
 * and the present one into the slot. Deletions alternate instead: the field gets its text block
 * back, and the following Undo deletes again through the Clear command, which takes a new
 * snapshot. Visible changes are made with the frames or input mark erased, then drawn again where
 * they now belong.
 */
#include "tools/gui/edit_undo.h"

#include <cstring>
#include <string>

#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tools/field_selection.h"
#include "tools/gui/edit_commands.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/image_undo.h"
#include "tools/gui/selection_frames.h"
#include "tools/image_selection.h"
#include "view/gui/view_marks.h"
#include "view/gui/view_painting.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

bool ImageToolActive() { return Painting().activeTool == kToolSelectImage; }

RECT FieldPageRect(int16_t index) {
  RECT page{};
  GetFieldAttr(index, FieldAttr::Rect, &page);
  return page;
}

void InvalidatePageRect(const RECT& page) { InvalidateFieldArea(PageRectToClient(page)); }

void UpdateView() { UpdateWindow(EditWindows().formView); }

// A change bracketed by an exclusive-or mark: `toggleMark` erases it before,
// the view is repainted without it, and draws it again after.
template <typename Change>
void WithMarkOff(void (*toggleMark)(), Change change) {
  toggleMark();
  PaintState& painting = Painting();
  // The state is put back to what it was rather than to normal, so a caller that had set another
  // one keeps it.
  const int16_t before = painting.repaintState;
  painting.repaintState = kRepaintToolMoving;
  change();
  // UpdateWindow paints at once, so it must run while repaintState still says moving and before
  // the mark is drawn again.
  UpdateView();
  painting.repaintState = before;
  toggleMark();
}

// Changes to selected fields are bracketed by their frames.
template <typename Change>
void WithSelectionFramesOff(Change change) {
  WithMarkOff(DrawSelectionFramesOnView, change);
}

// The same for the input mark.
template <typename Change>
void WithInputMarkOff(Change change) {
  WithMarkOff(DrawInputMarkOnView, change);
}

// The field walked to over deleted slots from `index` along its links.
bool ReachesEndOverDeleted(int16_t index, bool forward) {
  FieldSlotLinks links;
  // The step limit ends the walk even if the links form a circle. Going forward from 4 with links
  // 4, 5, 6, -1, the answer is true when 5 and 6 are deleted and false as soon as one of them is
  // live.
  int steps = Doc().slotCount;
  int16_t at = index;
  while (steps-- > 0 && ReadSlotLinks(at, links)) {
    at = forward ? links.next : links.previous;
    if (at == -1) return true;
    FieldSlotLinks next;
    if (!ReadSlotLinks(at, next) || !(next.flags & kSlotDeleted)) return false;
  }
  return false;
}

// Gives a deleted field back its text and its place among the live ones.
void Undelete(int16_t index, HGLOBAL text) {
  const uint8_t live = 0;
  SetFieldAttr(index, FieldAttr::Flags, &live);
  // The text block passes back from the snapshot to the record, so the slot must then stop
  // treating it as its own.
  SetFieldAttr(index, FieldAttr::DataHandle, &text);
  Doc().liveCount = int16_t(Doc().liveCount + 1);
}

// ---- kind 1: the deleted fields come back ----------------------------------

void UndoDeleteSelection() {
  FieldUndo& slot = FieldUndoSlot();
  FormDocument& doc = Doc();
  WithSelectionFramesOff([&] {
    for (int position = 0; position < slot.count; ++position) {
      int16_t index = -1;
      FieldRecord saved;
      if (!SavedEntry(position, index, saved)) continue;
      // Selecting the field between the two toggles means that the closing one draws its frame
      // along with those of fields selected before.
      AddToSelection(index);
      Undelete(index, saved.dataHandle);
      // The list's ends return to the fields that held them when the snapshot was taken.
      if (index == slot.savedHead) doc.head = index;
      if (index == slot.savedTail) doc.tail = index;
      InvalidatePageRect(saved.rect);
    }
  });
  // Comes after the loop, which still reads the saved records and their text blocks from the slot.
  BecomeRedoDelete();
}

void UndoDeleteField() {
  FieldUndo& slot = FieldUndoSlot();
  EditingState& e = Editing();
  FormDocument& doc = Doc();
  const int16_t index = slot.field;
  Undelete(index, slot.single.dataHandle);
  BecomeRedoDelete();
  // With only deleted slots between it and an end of the list, the restored field is the outermost
  // live one and becomes that end. A lone live field becomes both tail and head.
  if (ReachesEndOverDeleted(index, true)) doc.tail = index;
  if (ReachesEndOverDeleted(index, false)) doc.head = index;
  // Erases the mark of the field that was current until now, so it must come before inputMark
  // changes.
  DrawInputMarkOnView();
  e.currentField = index;
  OpenFieldForEditing(index);
  // inputMark is already in client coordinates and, unlike a record's rectangle, needs no
  // conversion.
  InvalidateFieldArea(e.inputMark);
  Painting().repaintState = kRepaintToolMoving;
  UpdateView();
  Painting().repaintState = kRepaintNormal;
  DrawInputMarkOnView();
}

// ---- kinds 4, 5, 8: exchanging what was saved ------------------------------

void ExchangeSavedEntries(bool wholeRecord) {
  FieldUndo& slot = FieldUndoSlot();
  WithSelectionFramesOff([&] {
    for (int position = 0; position < slot.count; ++position) {
      int16_t index = -1;
      FieldRecord saved;
      FieldRecord present;
      // An entry that cannot be read on either side is passed over, leaving field and slot as they
      // are.
      if (!SavedEntry(position, index, saved) || !GetFieldAttr(index, FieldAttr::Record, &present)) continue;
      // Both places are repainted: the one the field leaves and the one it goes to.
      InvalidatePageRect(present.rect);
      InvalidatePageRect(saved.rect);
      if (wholeRecord) {
        SetFieldAttr(index, FieldAttr::Record, &saved);
        StoreSavedEntry(position, present);
      } else {
        SetFieldAttr(index, FieldAttr::Rect, &saved.rect);
        // Only the rectangle changes hands. With the field at left 10 and 40 saved, the field goes
        // to 40 and the slot keeps 10, so the next Undo reverses it; the rest of the saved record
        // stays as it was.
        saved.rect = present.rect;
        StoreSavedEntry(position, saved);
      }
    }
  });
  // The list order may no longer match the positions once rectangles have changed.
  if (!wholeRecord) Doc().orderDirty = true;
}

void ExchangeSingleRecord() {
  FieldUndo& slot = FieldUndoSlot();
  EditingState& e = Editing();
  FieldRecord present;
  if (!GetFieldAttr(slot.field, FieldAttr::Record, &present)) return;
  WithInputMarkOff([&] {
    InvalidatePageRect(present.rect);
    SetFieldAttr(slot.field, FieldAttr::Record, &slot.single);
    InvalidatePageRect(slot.single.rect);
    // The open field also has a working copy and a mark on screen; both must follow, or they would
    // still describe the record from before the exchange.
    if (e.currentField == slot.field) {
      e.workRecord = slot.single;
      e.inputMark = PageRectToClient(e.workRecord.rect);
    }
    // Stored last, because the steps above still read the saved record from the slot.
    slot.single = present;
  });
}

void ExchangeSingleRect() {
  FieldUndo& slot = FieldUndoSlot();
  EditingState& e = Editing();
  const RECT present = FieldPageRect(slot.field);
  WithInputMarkOff([&] {
    InvalidatePageRect(present);
    SetFieldAttr(slot.field, FieldAttr::Rect, &slot.single.rect);
    InvalidatePageRect(slot.single.rect);
    if (e.currentField == slot.field) {
      // Only the rectangle of the working copy is replaced, so the open field's other values are
      // untouched.
      e.workRecord.rect = slot.single.rect;
      e.inputMark = PageRectToClient(e.workRecord.rect);
    }
    slot.single.rect = present;
  });
  Doc().orderDirty = true;
}

// ---- kind 7: the text before a paste ---------------------------------------

std::string BlockText(HGLOBAL block) {
  const char* bytes = LockAs<const char>(block);
  if (!bytes) return {};
  // The length is bounded by the block's size, so a block without a terminating zero is not read
  // past its end. The text is copied out before the block is unlocked.
  std::string text(bytes, strnlen(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  return text;
}

void PutBlockText(HGLOBAL& block, const std::string& text) {
  // One byte more than the text for the terminating zero: "abc" needs 4. A block that is already
  // large enough is kept.
  const uint32_t needed = uint32_t(text.size()) + 1;
  if (GlobalSize(block) < needed) {
    HGLOBAL grown = block ? GlobalReAlloc(block, needed, GHND) : GlobalAlloc(GHND, needed);
    // When no memory is to be had, the old block and its text stay unchanged, since a failed
    // GlobalReAlloc leaves the original valid.
    if (!grown) return;
    block = grown;
  }
  char* bytes = LockAs<char>(block);
  if (!bytes) return;
  // Clearing the whole block supplies the terminating zero and removes the tail of a longer
  // earlier text.
  std::memset(bytes, 0, GlobalSize(block));
  std::memcpy(bytes, text.data(), text.size());
  GlobalUnlock(block);
}

void ExchangePastedText() {
  FieldUndo& slot = FieldUndoSlot();
  EditingState& e = Editing();
  // Both texts are copied before either is written, since each is about to replace the other.
  const std::string saved = BlockText(slot.single.dataHandle);
  const std::string present = FieldText(slot.field);
  if (e.currentField == slot.field && HasInputMark(e)) {
    // An open field is changed through the edit control and then committed, so that the control
    // and the record hold the same text.
    ReplaceEditText(saved);
    CommitText();
  } else {
    InvalidatePageRect(FieldPageRect(slot.field));
    WriteFieldText(slot.field, saved);
    // The rectangle is read again after the write, so the new extent is covered as well if the
    // text changed it.
    InvalidatePageRect(FieldPageRect(slot.field));
  }
  PutBlockText(slot.single.dataHandle, present);
  UpdateView();
}

// ---- kinds 2 and 20: the field (or fields) deleted again --------------------

void ClearAgain() {
  FieldUndo& slot = FieldUndoSlot();
  EditingState& e = Editing();
  // A single field is deleted as the field it was, even when another one
  // has been opened since.
  if (slot.field >= 0 && Painting().activeTool == kToolInputData && e.currentField != slot.field) {
    uint8_t flags = 0;
    // If the field is gone or already deleted, the current field stays open and nothing is
    // cleared.
    if (!GetFieldAttr(slot.field, FieldAttr::Flags, &flags) || (flags & kSlotDeleted)) return;
    DrawInputMarkOnView();
    e.currentField = slot.field;
    OpenFieldForEditing(slot.field);
    DrawInputMarkOnView();
  }
  // Clear takes its own delete snapshot before deleting, which is what lets the next Undo bring
  // the field back.
  EditCommand(IDM_CLEAR);
}

void UndoField() {
  FieldUndo& slot = FieldUndoSlot();
  // Checked before the slot is used: a snapshot that no longer fits is dropped and the form is not
  // touched.
  if (!FieldUndoValid()) {
    DiscardFieldUndo();
    return;
  }
  const bool whole = slot.field == kSnapshotWholeSelection;
  switch (slot.kind) {
    case kSnapshotDelete:
      if (whole)
        UndoDeleteSelection();
      else
        UndoDeleteField();
      break;
    case kSnapshotRedoDelete:
    case kSnapshotPasteField:
      ClearAgain();
      break;
    case kSnapshotAlign:
      // Aligning takes at least two selected fields, so a single-field snapshot has nothing to
      // exchange here.
      if (whole) ExchangeSavedEntries(false);
      break;
    case kSnapshotAttributes:
      if (whole)
        ExchangeSavedEntries(true);
      else
        ExchangeSingleRecord();
      break;
    case kSnapshotPasteText:
      if (!whole) ExchangePastedText();
      break;
    case kSnapshotMove:
      if (whole)
        ExchangeSavedEntries(false);
      else
        ExchangeSingleRect();
      break;
    default:
      break;
  }
}

// ---- the image slot ----------------------------------------------------------

void DrawImageSelectionOnView() {
  if (!PaintHooks().drawImageSelection) return;
  DrawOnFormView([](HDC dc) { PaintHooks().drawImageSelection(dc, true); });
}

void UndoImageDelete() {
  ImageUndo& slot = ImageUndoSlot();
  ImageSelection& sel = ImageSel();
  sel.floating = slot.floating;
  sel.floatingView = slot.floatingView;
  sel.selection = slot.selection;
  // The bitmaps now belong to the selection; clearing the slot's handles leaves them with one
  // owner.
  slot.floating = slot.floatingView = HBITMAP{};
  slot.kind = kImageSnapshotRedoDelete;
  DrawImageSelectionOnView();
}

void UndoImageMove() {
  ImageUndo& slot = ImageUndoSlot();
  ImageSelection& sel = ImageSel();
  // The two rectangles swap places, so a second Undo moves the image back; the bitmaps are not
  // touched.
  const RECT old = sel.selection;
  sel.selection = slot.selection;
  slot.selection = old;
  PaintState& painting = Painting();
  painting.repaintState = kRepaintToolMoving;
  // Only the place being left needs repainting, since the selection is drawn at its restored place
  // afterwards.
  InvalidateRect(EditWindows().formView, &old, false);
  UpdateView();
  painting.repaintState = kRepaintNormal;
  DrawImageSelectionOnView();
}

void UndoImage() {
  switch (ImageUndoSlot().kind) {
    case kImageSnapshotDelete: UndoImageDelete(); break;
    case kImageSnapshotRedoDelete:
    // Undoing a paste and repeating a deletion both remove the floating selection, and Clear takes
    // a snapshot first.
    case kImageSnapshotPaste: EditCommand(IDM_CLEAR); break;
    case kImageSnapshotMove: UndoImageMove(); break;
    default: break;
  }
}

}  // namespace

void UndoCommand() {
  if (ImageToolActive())
    UndoImage();
  else
    UndoField();
}

}  // namespace tessaly
