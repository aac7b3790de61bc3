/*
 * Dispatches Edit menu commands to the routine for whatever the active tool has in hand. Cut,
 * Clear and the alignments take their undo snapshot before changing anything, because undo needs
 * the state as it was and the snapshot may take over a field's text block. Deleting a field only
 * flags its slot and lowers the live count, so the slot stays in the table for undo to revive.
 * Frames and marks are toggled by drawing, so they are drawn once to erase them while the
 * selection or mark still describes what is on screen.
 */
#include "tools/gui/edit_commands.h"

#include <vector>

#include "app/app_globals.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tools/field_alignment.h"
#include "tools/field_selection.h"
#include "tools/field_sorting.h"
#include "tools/gui/edit_undo.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_clipboard.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/image_clipboard.h"
#include "tools/gui/selection_frames.h"
#include "tools/image_selection.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

int16_t ActiveTool() { return Painting().activeTool; }

// Sent rather than posted, so the main window has handled the switch by the time this returns and
// the caller can go on under the new tool.
void SwitchTool(uint16_t command) { SendMessage(App().mainWindow, WM_COMMAND, command, 0); }

void UpdateView() { UpdateWindow(EditWindows().formView); }

RECT FieldPageRect(int16_t index) {
  RECT page{};
  GetFieldAttr(index, FieldAttr::Rect, &page);
  return page;
}

// Overwrites the whole flag byte and lowers the live count without looking at the old flags, so
// the slot must still be live: a second call for the same slot would count it twice.
void MarkDeleted(int16_t index) {
  const uint8_t deleted = kSlotDeleted;
  SetFieldAttr(index, FieldAttr::Flags, &deleted);
  Doc().liveCount = int16_t(Doc().liveCount - 1);
}

// The field's text block goes with it, unless the snapshot took it (the
// record then holds none).
void FreeFieldText(int16_t index) {
  HGLOBAL text = 0;
  if (!GetFieldAttr(index, FieldAttr::DataHandle, &text) || !text) return;
  GlobalFree(text);
  // The record must not go on naming a freed block, so null is written back.
  text = 0;
  SetFieldAttr(index, FieldAttr::DataHandle, &text);
}

void DeleteCurrentField() {
  EditingState& e = Editing();
  if (HasCurrentField(e)) {
    // Erases the mark, which needs inputMark as it was drawn; it is reset to -1 only further down.
    DrawInputMarkOnView();
    const int16_t index = e.currentField;
    MarkDeleted(index);
    InvalidateFieldArea(PageRectToClient(FieldPageRect(index)));
    FreeFieldText(index);
    e.workRecord.dataHandle = 0;  // it named the field's block
    e.currentField = -1;
    e.inputMark = RECT{-1, -1, -1, -1};
    UpdateView();
  }
  Doc().deletedPresent = true;
  Doc().modified = true;
  ReplaceEditText("");
}

void DeleteSelection() {
  // This toggle erases the frames while the selection still lists their fields; after
  // ClearSelection there would be nothing to tell which frames to remove.
  DrawSelectionFramesOnView();
  ForEachSelected([](int16_t index) {
    uint8_t flags = 0;
    // Skipping a slot that is already deleted keeps the live count from falling twice for one
    // field.
    if (!GetFieldAttr(index, FieldAttr::Flags, &flags) || (flags & kSlotDeleted)) return;
    MarkDeleted(index);
    InvalidateFieldArea(PageRectToClient(FieldPageRect(index)));
    FreeFieldText(index);
  });
  ClearSelection();
  UpdateView();
  Doc().deletedPresent = true;
  Doc().modified = true;
}

void DeleteInHand() {
  switch (ActiveTool()) {
    case kToolInputData: DeleteCurrentField(); break;
    case kToolSelectField: DeleteSelection(); break;
    case kToolSelectImage: DeleteImageSelection(); break;
    default: break;
  }
}

void Copy(bool forCut) {
  switch (ActiveTool()) {
    case kToolInputData: CopyCurrentFieldText(forCut); break;
    case kToolSelectField: CopySelectionTexts(forCut); break;
    case kToolSelectImage: CopyImageSelection(); break;
    default: break;
  }
}

void Cut() {
  if (!ToolHoldsSomething()) return;
  // The copy comes first, while the records still hold their text blocks; the snapshot may take
  // those blocks and the deletion frees what is left.
  Copy(true);
  TakeSnapshot(kSnapshotDelete);
  DeleteInHand();
}

void Clear() {
  if (!ToolHoldsSomething()) return;
  TakeSnapshot(kSnapshotDelete);
  DeleteInHand();
}

void Paste() {
  const bool text = ClipboardOffers(ClipboardKind::Text);
  const bool image = ClipboardOffers(ClipboardKind::Image);
  switch (ActiveTool()) {
    case kToolInputData:
      // A clipboard that will not open also goes to PasteText. When both kinds are offered, this
      // tool takes the text, whereas the select image tool takes the image.
      if (text || !ClipboardOpens()) {
        PasteText();
      } else if (image) {
        SwitchTool(IDM_TOOL_SELECT_IMAGE);
        PasteImage();
      }
      break;
    case kToolSelectField:
      if (text) {
        SwitchTool(IDM_TOOL_INPUT_DATA);
        PasteText();
      } else if (image) {
        SwitchTool(IDM_TOOL_SELECT_IMAGE);
        PasteImage();
      }
      break;
    case kToolSelectImage:
      if (!image) {
        SwitchTool(IDM_TOOL_INPUT_DATA);
        PasteText();
      } else {
        // The selection already floating is committed before the paste brings in another one.
        CommitFloatingSelection();
        PasteImage();
      }
      break;
    default:
      break;
  }
}

void Align(uint16_t command) {
  if (!AlignmentAvailable()) return;
  TakeSnapshot(kSnapshotAlign);
  // All rectangles are gathered before any field moves, so the bounds come from the original
  // positions and not from partly aligned ones.
  std::vector<RECT> rects;
  ForEachSelected([&](int16_t index) { rects.push_back(FieldPageRect(index)); });
  const RECT bounds = BoundingBox(rects);
  DrawSelectionFramesOnView();
  PaintState& painting = Painting();
  painting.repaintState = kRepaintToolMoving;
  size_t at = 0;
  ForEachSelected([&](int16_t index) {
    // The index advances before the early return below, keeping rectangles and fields in step.
    // With three fields of which the first is already in line, it still runs 0, 1, 2.
    const RECT before = rects[at++];
    const RECT after = AlignedRect(before, bounds, command);
    if (after == before) return;
    InvalidateFieldArea(PageRectToClient(before));
    SetFieldAttr(index, FieldAttr::Rect, &after);
    InvalidateFieldArea(PageRectToClient(after));
  });
  UpdateView();
  painting.repaintState = kRepaintNormal;
  DrawSelectionFramesOnView();
  Doc().orderDirty = true;
  Doc().modified = true;
  // Posted, so the sort runs after this command has returned, with the new rectangles in place and
  // orderDirty set.
  PostMessage(App().mainWindow, WM_COMMAND, SortCommandFor(Process().fieldSortMode), 0);
}

// Every live field, in list order, selected with the select field tool.
void SelectAll() {
  // With the tool already active, this erases the frames of the old selection before it is
  // replaced.
  if (ActiveTool() == kToolSelectField)
    DrawSelectionFramesOnView();
  else
    SwitchTool(IDM_TOOL_SELECT_FIELD);
  // The tool is read again because the switch may not have taken place; the selection is then left
  // alone.
  if (ActiveTool() != kToolSelectField) return;
  ClearSelection();
  if (Doc().fieldTable) ForEachLiveField([](int16_t index) { AddToSelection(index); });
  DrawSelectionFramesOnView();
}

}  // namespace

bool ToolHoldsSomething() {
  switch (ActiveTool()) {
    case kToolInputData: return HasCurrentField(Editing());
    case kToolSelectField: return SelectionCount() > 0;
    case kToolSelectImage: return ImageSelectionHoldsSomething();
    default: return false;
  }
}

bool AlignmentAvailable() { return ActiveTool() == kToolSelectField && SelectionCount() >= 2; }

void EditCommand(uint16_t command) {
  switch (command) {
    case IDM_UNDO: UndoCommand(); break;
    case IDM_CUT: Cut(); break;
    case IDM_COPY:
      // Copy has no check of its own, unlike Cut and Clear, so it is made here.
      if (ToolHoldsSomething()) Copy(false);
      break;
    case IDM_PASTE: Paste(); break;
    case IDM_CLEAR: Clear(); break;
    case IDM_ALIGN_LEFT:
    case IDM_ALIGN_CENTER:
    case IDM_ALIGN_RIGHT:
    case IDM_ALIGN_TOP:
    case IDM_ALIGN_MIDDLE:
    case IDM_ALIGN_BOTTOM: Align(command); break;
    case IDM_SELECT_ALL: SelectAll(); break;
    default: break;
  }
}

}  // namespace tessaly
