// Dragging guide lines with the mouse (view/guide_lines.h holds the state):
// a new guide pulled out of a ruler onto the form view, or a guide picked up
// in the view and moved, or dropped above (left of) the view to remove it.
// While the button is held the line follows the pointer, drawn exclusive-or
// in red on the view; the last line drawn stays as the guide's drawing.
//
// Contract:
// - The view captures the mouse for the whole drag, also for one started in
//   a ruler, so every move and the release reach the view (in client pixels
//   of the view).
// - The cursors are 12 for a horizontal guide and 11 for a vertical one,
//   handed over with SetGuideCursors; without them the cursor is left alone.
// - Nothing starts without a page image in an open form, during another
//   drag, or while the select image tool is active (its view shows no
//   guides).
// - A 51st guide in a list is refused with a beep; its line is taken off.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

void SetGuideCursors(HCURSOR horizontal, HCURSOR vertical);

// True while a guide is being dragged.
bool GuideDragInProgress();

// A click in a ruler: starts a new horizontal (from the horizontal ruler) or
// vertical guide for `view`. False when no drag may start.
bool StartNewGuide(HWND view, bool horizontal);

// A click in the view at client `point`: picks up the guide there, if any.
// False when there is none (the click belongs to the tool).
bool PickUpGuide(HWND view, POINT point);

// WM_MOUSEMOVE and WM_LBUTTONUP on the view while a drag is in progress.
void GuideDragMouse(HWND view, UINT message, POINT point);

// A new guide released over a ruler: the drag ends without a guide and its
// line is taken off the view. (A guide picked up is dropped as by the
// button's release.)
void CancelGuideDrag(HWND view);

// Every guide across the page rectangle `pageRect` on a context set to the
// view's page mapping (painting).
void PaintGuideLines(HDC dc, const RECT& pageRect);

}  // namespace tessaly
