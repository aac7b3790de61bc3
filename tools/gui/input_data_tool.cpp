/*
 * Turns mouse input on the form view into opening a field, placing a bar for a new one, or
 * dragging either. A press leaves Idle through BeginDrag, moves shift the mark in client pixels,
 * and the release converts the shift to page pixels and stores it. Editing() holds the mark and
 * the work record, InputTool() the drag and its starting rectangles. Marks and frames are drawn
 * exclusive-or, so each must be erased at its old rectangle, in the same form, before inputMark
 * changes.
 */
#include "tools/gui/input_data_tool.h"

#include "app/app_globals.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/control_messages.h"
#include "platform/base/logfont.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/bar_placement.h"
#include "tools/box_detection.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "tools/input_tool_state.h"
#include "tools/field_sorting.h"
#include "tools/font_list.h"
#include "tools/font_units.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/toolbox_repaint.h"
#include "tools/mark_steps.h"
#include "view/field_hit.h"
#include "view/guide_lines.h"
#include "view/gui/view_scrolling.h"
#include "view/paint_state.h"
#include "view/view_state.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

constexpr WPARAM kLeftButtonHeld = 0x0001;  // MK_LBUTTON

// Right and bottom are outside: a rectangle from 10 to 20 contains 10 and 19 but not 20.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The sums are 32-bit, so a side that leaves the 16-bit range stops at its limit instead of
// wrapping round.
RECT Offset(const RECT& r, int32_t dx, int32_t dy) {
  return RECT{SaturateToInt16(r.left + dx), SaturateToInt16(r.top + dy), SaturateToInt16(r.right + dx),
              SaturateToInt16(r.bottom + dy)};
}

SIZE PageSize() { return SIZE{Doc().imageInfo.width, Doc().imageInfo.height}; }

// Where the drag would put workRecord's rectangle with the mark at `mark`:
// the page rectangle it began with, moved by the page distance the mark moved.
RECT DraggedPageRect(const RECT& mark) {
  const InputToolState& t = InputTool();
  // Measured from the start of the drag, not from the last move, so rounding between client and
  // page pixels does not add up. All sides shift by the same distance: a page distance of 25 takes
  // left 400, right 600 to 425 and 625.
  const POINT moved = PageDistance(POINT{t.dragStartRect.left, t.dragStartRect.top}, POINT{mark.left, mark.top});
  return Offset(t.dragStartPage, moved.x, moved.y);
}

void TakeMoveSnapshot() {
  if (EditHooks().takeFieldSnapshot) EditHooks().takeFieldSnapshot(kSnapshotMove);
}

void DiscardSnapshot() {
  if (EditHooks().discardFieldSnapshot) EditHooks().discardFieldSnapshot();
}

void FocusEditControl() {
  const HWND edit = EditWindows().editControl;
  // Start and end are equal, so no text stays selected for the first key typed to replace.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0xFFFF));
  SetFocus(edit);
}

void BeginDrag(HWND view, DragState state) {
  InputToolState& t = InputTool();
  t.dragState = state;
  // Both starting rectangles are read here, so the mark and workRecord.rect must be in place
  // before the call. Cancelling restores them, and DraggedPageRect measures from them.
  t.dragStartRect = Editing().inputMark;
  t.dragStartPage = Editing().workRecord.rect;
  SetCursor(EditWindows().dragCursor);
  // With the capture, the view also gets moves and the button-up from outside its window.
  SetCapture(view);
}

// The current font (and the work record's) take a face or height the
// detected box asks for.
void TakeFontForBox(const BarPlan& plan) {
  CurrentAttributes& attrs = CurrentAttrs();
  FieldRecord& record = Editing().workRecord;
  if (plan.takeDefaultFace) {
    SetFaceName(attrs.currentFont, attrs.defaultFace);
    SetFaceName(record.font, attrs.defaultFace);
    const int16_t face = FindFaceExact(attrs.defaultFace);
    // A negative result means the face is not in the list; the index then stays as it was.
    if (face >= 0) attrs.currentFaceIndex = face;
  }
  attrs.currentFont.lfHeight = plan.fontHeight;
  attrs.currentPointSize = plan.pointSize;
  record.font.lfHeight = plan.fontHeight;
  RepaintToolbox(ToolboxPart::SizeBox);
  if (plan.takeDefaultFace) RepaintToolbox(ToolboxPart::FaceBox);
}

void BringIntoView(HWND view, const RECT& page) {
  PaintState& painting = Painting();
  // Set only around the scroll, so that painting done during it sees the tool state; later
  // repaints find the normal one again.
  painting.repaintState = kRepaintToolMoving;
  const ViewState before = View();
  ScrollFieldIntoView(view, page, true);
  painting.repaintState = kRepaintNormal;
  if (!(View() == before)) InvalidateRect(EditWindows().pageOverview, nullptr, true);
}

// Detection decides where the bar goes on paper (and whether it is a check box).
BarPlan PlanBarAt(POINT page) {
  const FormDocument& doc = Doc();
  RECT detected{};
  BarRequest request;
  request.kind = DetectFieldBox(doc.pageImage, doc.imageInfo.stride, int16_t(doc.imageInfo.height - 1), page, detected);
  request.detected = detected;
  // The overlap is tested only when a box was found, as detected has no meaning otherwise.
  request.meetsField = request.kind != kNoBox && OverlapsLaterField(detected, -1) != 0;
  request.click = page;
  request.currentHeight = Editing().workRecord.font.lfHeight;
  request.defaultHeight = CurrentAttrs().defaultFontHeight;
  request.resolution = FontResolution();
  return PlanBar(request);
}

void ClickOnField(HWND view, bool mayDrag) {
  EditingState& e = Editing();
  // The mark was cleared by ButtonDown and is placed again by opening the field, so nothing may be
  // drawn before this. When a drag can follow, the frame stands in for the mark until the button
  // goes up.
  OpenFieldForEditing(e.currentField);
  FocusEditControl();
  if (!mayDrag) {
    DrawInputMarkOnView();
    return;
  }
  BeginDrag(view, DragState::Frame);
  DrawDragFrameOnView(e.inputMark);
  TakeMoveSnapshot();
}

void ClickOnPaper(HWND view, POINT page, bool mayDrag) {
  EditingState& e = Editing();
  DiscardSnapshot();
  // Comes before planning, because PlanBarAt reads the font height from the work record.
  InitNewFieldTemplate(e.workRecord);
  const BarPlan plan = PlanBarAt(page);
  if (plan.boxUsed) TakeFontForBox(plan);
  e.workRecord.rect = plan.bar;
  // Scrolling changes the page to client conversion, so it must be done before inputMark is worked
  // out.
  if (plan.boxUsed) BringIntoView(view, plan.intoView);
  e.inputMark = PageRectToClient(e.workRecord.rect);
  DrawInputMarkOnView();
  if (plan.checkBox) {
    ReplaceEditText(App().checkChars);
    // Posted rather than sent, so the commit runs after this click is finished, with the text
    // already in the edit control. A check box starts no drag.
    PostMessage(EditWindows().editPanel, PM_COMMIT_TEXT, 0, 0);
    return;
  }
  ReplaceEditText("");
  if (mayDrag)
    BeginDrag(view, DragState::Bar);
  else
    SetFocus(EditWindows().editControl);
}

void ButtonDown(HWND view, POINT point, bool mayDrag) {
  EditingState& e = Editing();
  InputToolState& t = InputTool();
  if (t.dragState != DragState::Idle) CancelInputDrag();  // its button-up never came
  t.dragOrigin = point;
  if (HasInputMark(e)) {
    // A press inside the present mark drags it without a new hit test, so the current field and
    // the work record are kept, also for a bar that is not yet a field.
    if (mayDrag && Contains(e.inputMark, point)) {
      DrawInputMarkOnView();
      BeginDrag(view, DragState::Frame);
      DrawDragFrameOnView(e.inputMark);
      TakeMoveSnapshot();
      return;
    }
    DrawInputMarkOnView();
    e.inputMark = RECT{-1, -1, -1, -1};  // gone until the click has placed it again
  }
  const POINT page = ClientPointToPage(point);
  e.currentField = FieldAtPoint(page);
  if (HasCurrentField(e))
    ClickOnField(view, mayDrag);
  else
    ClickOnPaper(view, page, mayDrag);
}

void MoveBar(POINT point) {
  EditingState& e = Editing();
  InputToolState& t = InputTool();
  DrawInputMarkOnView();
  // Only the step since the last move is added: from origin 100, 50 to point 104, 47 the mark
  // shifts by 4 and -3, and the point becomes the new origin.
  e.inputMark = Offset(e.inputMark, int32_t(point.x) - t.dragOrigin.x, int32_t(point.y) - t.dragOrigin.y);
  SnapToGuides(e.inputMark, kSnapBoth, FormViewClientSize());
  t.dragOrigin = point;
  DrawInputMarkOnView();
}

// A move that would take the field off the page is ignored.
void MoveFrame(POINT point) {
  EditingState& e = Editing();
  InputToolState& t = InputTool();
  const RECT moved = Offset(e.inputMark, int32_t(point.x) - t.dragOrigin.x, int32_t(point.y) - t.dragOrigin.y);
  // Returns before anything changes, the origin included, so the next step is counted from the
  // last accepted point: origin 100, refused at 90, then 95 gives -5.
  if (!RectWithinPage(DraggedPageRect(moved), PageSize())) return;
  DrawDragFrameOnView(e.inputMark);
  e.inputMark = moved;
  SnapToGuides(e.inputMark, kSnapBoth, FormViewClientSize());
  t.dragOrigin = point;
  DrawDragFrameOnView(e.inputMark);
}

void StoreMovedField(HWND view) {
  EditingState& e = Editing();
  const InputToolState& t = InputTool();
  SetFieldAttr(e.currentField, FieldAttr::Rect, &e.workRecord.rect);
  Doc().orderDirty = true;
  // Posted, so the sort runs only after the drag has ended.
  PostMessage(App().mainWindow, WM_COMMAND, SortCommandFor(Process().fieldSortMode), 0);
  Painting().repaintState = kRepaintToolMoving;
  // The field has to vanish from its old place and appear at the new one. UpdateWindow paints both
  // at once, while repaintState still marks a tool's move.
  InvalidateFieldArea(t.dragStartRect);
  InvalidateFieldArea(e.inputMark);
  UpdateWindow(view);
  Painting().repaintState = kRepaintNormal;
}

void ButtonUp(HWND view) {
  EditingState& e = Editing();
  InputToolState& t = InputTool();
  // Without movement the page rectangle is left as it was, so a plain click neither shifts nor
  // stores a field.
  const bool moved = !(e.inputMark == t.dragStartRect);
  if (t.dragState == DragState::Frame) DrawDragFrameOnView(e.inputMark);
  if (moved) e.workRecord.rect = DraggedPageRect(e.inputMark);
  if (t.dragState == DragState::Frame) {
    if (HasCurrentField(e) && moved) StoreMovedField(view);
    // Drawn after StoreMovedField has repainted the view, since that repaint would otherwise cover
    // the mark. A Bar drag already shows its mark and needs no redrawing.
    DrawInputMarkOnView();
  }
  ReleaseCapture();
  SetFocus(EditWindows().editControl);
  t.dragState = DragState::Idle;
}

}  // namespace

void InputDataToolMouse(HWND view, UINT message, WPARAM wParam, POINT point) {
  const InputToolState& t = InputTool();
  switch (message) {
    case WM_LBUTTONDOWN:
      ButtonDown(view, point, true);
      break;
    case WM_MOUSEMOVE:
      if (t.dragState == DragState::Idle) break;
      if (GetCapture() != view || !(wParam & kLeftButtonHeld)) {
        CancelInputDrag();  // the button went up where we could not see it
        break;
      }
      SetCursor(EditWindows().dragCursor);
      if (t.dragState == DragState::Bar)
        MoveBar(point);
      else
        MoveFrame(point);
      break;
    case WM_LBUTTONUP:
      if (t.dragState == DragState::Idle) break;
      if (GetCapture() != view) {
        CancelInputDrag();
        break;
      }
      ButtonUp(view);
      break;
    default:
      break;
  }
}

void InputDataToolClick(POINT point) {
  const HWND view = EditWindows().formView;
  if (!IsWindow(view)) return;
  // No drag is started, so the call captures nothing and waits for no button-up.
  ButtonDown(view, point, false);
}

void CancelInputDrag() {
  EditingState& e = Editing();
  InputToolState& t = InputTool();
  if (t.dragState == DragState::Idle) return;
  // Erases whichever form the drag was showing. The field table needs no repair, as a move is
  // stored there only on button-up.
  if (t.dragState == DragState::Frame)
    DrawDragFrameOnView(e.inputMark);
  else
    DrawInputMarkOnView();
  e.inputMark = t.dragStartRect;
  e.workRecord.rect = t.dragStartPage;
  DrawInputMarkOnView();
  t.dragState = DragState::Idle;
  // Another window may hold the capture by now, and it must not lose it.
  if (GetCapture() == EditWindows().formView) ReleaseCapture();
}

void ShowInputMarkAfterRelayout() {
  EditingState& e = Editing();
  if (Painting().activeTool != kToolInputData || !HasInputMark(e)) return;
  // The page rectangle is the lasting one; the client mark follows from it at the new view.
  // Nothing is erased first, so the view must have been repainted without the old mark.
  e.inputMark = PageRectToClient(e.workRecord.rect);
  DrawInputMarkOnView();
}

void ActivateInputDataTool() {
  const HWND edit = EditWindows().editControl;
  EnableWindow(edit, true);
  SetFocus(edit);
}

void DeactivateInputDataTool() {
  EditingState& e = Editing();
  // Comes first, because it turns a drag frame back into the ordinary mark, which the drawing
  // below then erases.
  CancelInputDrag();
  DiscardSnapshot();
  DrawInputMarkOnView();
  e.inputMark = RECT{-1, -1, -1, -1};
  e.currentField = -1;
  ReplaceEditText("");
  EnableWindow(EditWindows().editControl, false);
}

}  // namespace tessaly
