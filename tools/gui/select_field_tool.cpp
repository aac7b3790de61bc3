/*
 * Selects and moves fields with the mouse through three states: idle, moving and banding.
 * ButtonDown picks the state, mouse moves go to MoveSelection or MoveBand, and ButtonUp finishes
 * the drag and returns to idle. State, anchor point, band and the move's starting rectangle live
 * in SelectTool(); the field table is updated at each accepted step. One and the same call shows a
 * frame or takes it off, so a frame is drawn once at its old place and once at its new one.
 */
#include "tools/gui/select_field_tool.h"

#include <algorithm>
#include <vector>

#include "app/app_globals.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/window_messages.h"
#include "platform/gdi/device_context.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/field_selection.h"
#include "tools/field_sorting.h"
#include "tools/gui/edit_undo.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/selection_frames.h"
#include "tools/image_selection.h"
#include "tools/mark_steps.h"
#include "tools/select_tool_state.h"
#include "view/field_hit.h"
#include "view/guide_lines.h"
#include "view/gui/view_marks.h"
#include "view/paint_state.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

RECT Offset(const RECT& r, int32_t dx, int32_t dy) {
  return RECT{SaturateToInt16(r.left + dx), SaturateToInt16(r.top + dy), SaturateToInt16(r.right + dx),
              SaturateToInt16(r.bottom + dy)};
}

SIZE PageSize() { return SIZE{Doc().imageInfo.width, Doc().imageInfo.height}; }

RECT FieldPageRect(int16_t index) {
  RECT page{};
  GetFieldAttr(index, FieldAttr::Rect, &page);
  return page;
}

// Where one step of a move puts a field: its client rectangle moved by
// (dx, dy) and snapped to the guides; the page rectangle moves by the page
// distance its corner moved, so the field keeps its size in page pixels.
RECT SteppedPageRect(const RECT& page, int32_t dx, int32_t dy) {
  const RECT client = PageRectToClient(page);
  RECT moved = Offset(client, dx, dy);
  SnapToGuides(moved, kSnapBoth, FormViewClientSize());
  const POINT distance = PageDistance(POINT{client.left, client.top}, POINT{moved.left, moved.top});
  return Offset(page, distance.x, distance.y);
}

// Posted, not sent, so the sort runs from the message loop after the present mouse message is
// finished.
void PostResort() { PostMessage(App().mainWindow, WM_COMMAND, SortCommandFor(Process().fieldSortMode), 0); }

void DrawBandOnView(const RECT& band) { DrawDragFrameOnView(band); }

void BeginMove(HWND view, bool dragCursor, const RECT& startRect) {
  SelectToolState& t = SelectTool();
  t.selectState = kSelectMoving;
  t.moveStartRect = startRect;
  // Taken before any step writes to the field table, so it holds the places the fields start from.
  TakeSnapshot(kSnapshotMove);
  if (dragCursor) SetCursor(EditWindows().dragCursor);
  SetCapture(view);
}

void SelectOnly(int16_t field) {
  AddToSelection(field);
  DrawSelectionFrameOnView(field);
  MakeFieldAttributesCurrent(field);
}

void ButtonDown(HWND view, WPARAM keys, POINT point) {
  SelectToolState& t = SelectTool();
  t.selectAnchor = point;
  const int16_t field = FieldAtPoint(ClientPointToPage(point));
  if (field < 0) {
    if (SelectionCount() > 0) {
      DeselectAll();
      // FinishMove only marks the reading order as out of date; the sort is posted here, once the
      // selection has been given up.
      PostResort();
    }
    t.selectState = kSelectBanding;
    SetCapture(view);
    // Empty until the mouse moves, so a plain click on paper draws no band and FinishBand has
    // nothing to do.
    t.selectBand = RECT{point.x, point.y, point.x, point.y};
    return;
  }
  const RECT fieldClient = PageRectToClient(FieldPageRect(field));
  if (SelectionCount() == 0) {
    SelectOnly(field);
    BeginMove(view, true, fieldClient);
    return;
  }
  const bool selected = IsSelected(field);
  if (keys & MK_SHIFT) {
    // Serves both cases: it takes the frame off a selected field, or shows it on the one about to
    // be added.
    DrawSelectionFrameOnView(field);
    if (selected) {
      RemoveFromSelection(field);
      // The state stays idle, so taking a field out of the selection starts no drag.
      return;
    }
    AddToSelection(field);
    // The bounds are taken after the field is added, because FinishMove compares them with the
    // bounds of the whole selection.
    BeginMove(view, true, SelectionClientBounds());
    return;
  }
  if (!selected) {
    DeselectAll();
    SelectOnly(field);
    BeginMove(view, false, fieldClient);
    return;
  }
  // Pressing a field that is already selected keeps the others selected, which lets the group be
  // dragged.
  BeginMove(view, true, SelectionClientBounds());
}

// One step of the move: all selected fields, or none when any would leave
// the page.
void MoveSelection(POINT point) {
  SelectToolState& t = SelectTool();
  SetCursor(EditWindows().dragCursor);
  // Measured from the last accepted step, as the anchor moves only at the end of this method. With
  // the anchor at 100, a refused step to 130 followed by a move to 110 gives dx = 10, not -20.
  const int32_t dx = int32_t(point.x) - t.selectAnchor.x;
  const int32_t dy = int32_t(point.y) - t.selectAnchor.y;
  if (dx == 0 && dy == 0) return;
  const SIZE page = PageSize();
  std::vector<RECT> moved;
  moved.reserve(SelectionCount());
  bool allOnPage = true;
  // The first pass only computes, so one field leaving the page stops the step before any field is
  // written. The second pass takes the results by position and relies on the same visiting order.
  ForEachSelected([&](int16_t index) {
    const RECT next = SteppedPageRect(FieldPageRect(index), dx, dy);
    allOnPage = allOnPage && RectWithinPage(next, page);
    moved.push_back(next);
  });
  if (!allOnPage) return;
  const HWND view = EditWindows().formView;
  HDC dc = GetDC(view);
  size_t at = 0;
  // The form counts as changed only when the release finds the fields
  // elsewhere than where the move began.
  const bool modified = Doc().modified;
  ForEachSelected([&](int16_t index) {
    // Without a device context the fields still move; only their frames are left undrawn.
    if (!IsNull(dc)) DrawSelectionFrame(dc, index);
    SetFieldAttr(index, FieldAttr::Rect, &moved[at++]);
    if (!IsNull(dc)) DrawSelectionFrame(dc, index);
  });
  Doc().modified = modified;
  if (!IsNull(dc)) ReleaseDC(view, dc);
  t.selectAnchor = point;
}

RECT ClippedBand(POINT a, POINT b) {
  RECT client{};
  GetClientRect(EditWindows().formView, &client);
  // Puts the corners in order, whichever way the mouse went: anchor (80, 60) and point (30, 90)
  // give 30, 60, 80, 90. The lines below cut off what lies outside the view.
  RECT band{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  band.left = std::max(band.left, client.left);
  band.top = std::max(band.top, client.top);
  band.right = std::min(band.right, client.right);
  band.bottom = std::min(band.bottom, client.bottom);
  return band;
}

void MoveBand(POINT point) {
  SelectToolState& t = SelectTool();
  // An empty band was not drawn, so drawing it here to erase it could leave a stray mark.
  if (!IsEmptyRect(t.selectBand)) DrawBandOnView(t.selectBand);
  t.selectBand = ClippedBand(t.selectAnchor, point);
  if (!IsEmptyRect(t.selectBand)) DrawBandOnView(t.selectBand);
}

void FinishMove(HWND view) {
  const SelectToolState& t = SelectTool();
  const RECT now = SelectionClientBounds();
  // A move keeps the fields' sizes, so the top left corner of the bounds tells whether they moved.
  // A plain click ends here and leaves the form's modified flag alone.
  if (now.left == t.moveStartRect.left && now.top == t.moveStartRect.top) return;
  // The frames come off before the repaint and go back on after it, so that the repaint cannot
  // wipe out parts of them and upset the next toggle.
  DrawSelectionFramesOnView();
  PaintState& painting = Painting();
  painting.repaintState = kRepaintToolMoving;
  ForEachSelected([](int16_t index) { InvalidateFieldArea(PageRectToClient(FieldPageRect(index))); });
  // The old places are covered by a single rectangle, the bounds with which the move began.
  InvalidateFieldArea(t.moveStartRect);
  UpdateWindow(view);
  painting.repaintState = kRepaintNormal;
  DrawSelectionFramesOnView();
  Doc().orderDirty = true;
  Doc().modified = true;
}

void FinishBand() {
  SelectToolState& t = SelectTool();
  if (IsEmptyRect(t.selectBand)) return;
  DrawBandOnView(t.selectBand);
  const int16_t count = SelectFieldsInRect(ClientRectToPage(t.selectBand));
  t.selectBand = RECT{};
  // A single field found by the band makes its attributes current, as a click on it does; several
  // leave the current attributes alone.
  if (count == 1) {
    DrawSelectionFrameOnView(SelectionAt(0));
    MakeFieldAttributesCurrent(SelectionAt(0));
  } else if (count > 1) {
    DrawSelectionFramesOnView();
  }
}

void ButtonUp(HWND view) {
  SelectToolState& t = SelectTool();
  if (t.selectState == kSelectMoving)
    FinishMove(view);
  else if (t.selectState == kSelectBanding)
    FinishBand();
  // The capture may already have gone to another window, which must not lose it here.
  if (GetCapture() == view) ReleaseCapture();
  t.selectState = kSelectIdle;
}

}  // namespace

void SelectFieldToolMouse(HWND view, UINT message, WPARAM wParam, POINT point) {
  SelectToolState& t = SelectTool();
  switch (message) {
    case WM_LBUTTONDOWN:
      if (t.selectState == kSelectIdle) ButtonDown(view, wParam, point);
      break;
    case WM_MOUSEMOVE:
      if (t.selectState == kSelectIdle) break;
      if (GetCapture() != view || !(wParam & MK_LBUTTON)) {
        ButtonUp(view);  // the button went up where we could not see it
        break;
      }
      if (t.selectState == kSelectMoving)
        MoveSelection(point);
      else
        MoveBand(point);
      break;
    case WM_LBUTTONUP:
      if (t.selectState != kSelectIdle) ButtonUp(view);
      break;
    default:
      break;
  }
}

void EndSelectFieldDrag() {
  if (SelectTool().selectState != kSelectIdle) ButtonUp(EditWindows().formView);
}

void ShowSelectionAfterRelayout() {
  if (Painting().activeTool == kToolSelectField) DrawSelectionFramesOnView();
}

void ActivateSelectFieldTool() {
  ClearSelection();
  SetFocus(App().mainWindow);
}

void DeactivateSelectFieldTool() {
  // The drag must end first: FinishMove needs the selection to find and repaint the moved fields,
  // and DeselectAll empties it.
  EndSelectFieldDrag();
  DeselectAll();
}

}  // namespace tessaly
