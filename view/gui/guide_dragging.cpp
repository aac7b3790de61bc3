/*
 * Runs a guide line drag from the press to the drop. StartNewGuide or PickUpGuide begins it and
 * captures the mouse, GuideDragMouse then moves the line, and Drop or CancelGuideDrag ends it. The
 * shared guide state carries the drag: guideDrag tells whether one is running and of which kind,
 * and guideDragX or guideDragY holds where the line was last drawn. Because drawing a line twice
 * removes it, that position must match what is on the screen.
 */
#include "view/gui/guide_dragging.h"

#include "document/form_document.h"
#include "platform/base/state_reset.h"
#include "platform/base/window_messages.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "view/guide_lines.h"
#include "view/gui/guide_drawing.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

struct GuideCursors {
  HCURSOR horizontal{};
  HCURSOR vertical{};
};

GuideCursors cursors;

const StateReset kReset{"guide cursors", ResetStage::WindowParts, [] { cursors = GuideCursors{}; }};

SIZE ClientSizeOf(HWND view) {
  RECT client;
  GetClientRect(view, &client);
  return SIZE{client.right, client.bottom};
}

bool GuidesMayMove() {
  return Doc().pageImage && Doc().documentOpen && Painting().activeTool != kToolSelectImage;
}

void ShowDragCursor() {
  const HCURSOR cursor = HorizontalDrag(Guides().guideDrag) ? cursors.horizontal : cursors.vertical;
  if (!IsNull(cursor)) SetCursor(cursor);
}

// The line of the drag at `position` (client pixels) across the view.
void DrawDragLine(HWND view, int16_t position) {
  // Position 0 stands for no line drawn yet, as StartNewGuide leaves it, so the first move of a
  // new guide has nothing to erase.
  if (position == 0) return;
  HDC dc = GetDC(view);
  if (IsNull(dc)) return;
  RECT client;
  GetClientRect(view, &client);
  const int kind = HorizontalDrag(Guides().guideDrag) ? kGuideHorizontal : kGuideVertical;
  DrawGuideLine(dc, position, POINT{0, 0}, POINT{client.right, client.bottom}, kind);
  ReleaseDC(view, dc);
}

// Returns a reference into the shared state, chosen by the current drag kind, so guideDrag must
// still be set when this is called.
int16_t& DrawnPosition() {
  GuideLines& g = Guides();
  return HorizontalDrag(g.guideDrag) ? g.guideDragY : g.guideDragX;
}

void FollowPointer(HWND view, POINT point) {
  int16_t& drawn = DrawnPosition();
  // Erase, store, draw: going from 30 to 45 removes the line at 30 and leaves one at 45. Storing
  // the new position first would leave the old line behind.
  DrawDragLine(view, drawn);
  drawn = HorizontalDrag(Guides().guideDrag) ? point.y : point.x;
  DrawDragLine(view, drawn);
  ShowDragCursor();
}

void Drop(HWND view) {
  // Position and kind are saved before FinishGuideDrag ends the drag, because a refused guide
  // needs both to have its line drawn once more and so removed.
  const int16_t drawn = DrawnPosition();
  const int16_t drag = Guides().guideDrag;
  const GuideDrop drop = FinishGuideDrag(ClientSizeOf(view));
  ReleaseCapture();
  if (drop != GuideDrop::kListFull) return;
  Guides().guideDrag = drag;  // the line's kind, to take it off
  DrawDragLine(view, drawn);
  Guides().guideDrag = kGuideDragNone;
  MessageBeep(0);
}

}  // namespace

void SetGuideCursors(HCURSOR horizontal, HCURSOR vertical) { cursors = GuideCursors{horizontal, vertical}; }

bool GuideDragInProgress() { return Guides().guideDrag != kGuideDragNone; }

bool StartNewGuide(HWND view, bool horizontal) {
  if (GuideDragInProgress() || !GuidesMayMove() || IsNull(view)) return false;
  GuideLines& g = Guides();
  // The kind is set before ShowDragCursor, which chooses the cursor by it.
  g.guideDrag = horizontal ? kGuideDragNewHorizontal : kGuideDragNewVertical;
  g.guideDragX = 0;
  g.guideDragY = 0;
  ShowDragCursor();
  SetCapture(view);
  return true;
}

bool PickUpGuide(HWND view, POINT point) {
  if (GuideDragInProgress() || !GuidesMayMove()) return false;
  if (!HitGuide(point, ClientSizeOf(view))) return false;
  ShowDragCursor();
  SetCapture(view);
  return true;
}

void GuideDragMouse(HWND view, UINT message, POINT point) {
  if (!GuideDragInProgress()) return;
  if (message == WM_MOUSEMOVE) FollowPointer(view, point);
  if (message == WM_LBUTTONUP) Drop(view);
}

void CancelGuideDrag(HWND view) {
  if (!GuideDragInProgress()) return;
  if (Guides().guideDrag == kGuideDragMoveHorizontal || Guides().guideDrag == kGuideDragMoveVertical) {
    Drop(view);
    return;
  }
  // The line is erased while guideDrag still holds the kind; once that is cleared, neither the
  // position nor the direction could be told.
  DrawDragLine(view, DrawnPosition());
  GuideLines& g = Guides();
  g.guideDrag = kGuideDragNone;
  g.guideDragX = 0;
  g.guideDragY = 0;
  ReleaseCapture();
}

void PaintGuideLines(HDC dc, const RECT& pageRect) {
  const GuideLines& g = Guides();
  const POINT topLeft{pageRect.left, pageRect.top};
  const POINT bottomRight{pageRect.right, pageRect.bottom};
  // Bounded by kMaxGuides as well as the count, so a larger count does not index past that limit.
  for (int i = 0; i < g.hCount && i < kMaxGuides; ++i)
    DrawGuideLine(dc, g.hGuides[size_t(i)], topLeft, bottomRight, kGuideHorizontal);
  for (int i = 0; i < g.vCount && i < kMaxGuides; ++i)
    DrawGuideLine(dc, g.vGuides[size_t(i)], topLeft, bottomRight, kGuideVertical);
}

}  // namespace tessaly
