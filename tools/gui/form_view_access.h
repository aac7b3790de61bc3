// The field editing code's view of the form view window: its client size,
// the page <-> client conversion at the current view state, and drawing the
// input mark and the drag frame (both exclusive-or: drawing again erases) on
// a context of the view. Nothing is drawn without a form view.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/window/paint.h"
#include "tools/gui/editing_windows.h"

namespace tessaly {

// Calls `draw(dc)` with a context of the form view (GetDC, released after);
// nothing without a form view.
template <typename Draw>
void DrawOnFormView(Draw draw) {
  const HWND view = EditWindows().formView;
  HDC dc = GetDC(view);
  if (IsNull(dc)) return;
  draw(dc);
  ReleaseDC(view, dc);
}

SIZE FormViewClientSize();
RECT PageRectToClient(const RECT& page);
RECT ClientRectToPage(const RECT& client);
POINT ClientPointToPage(POINT client);
POINT PagePointToClient(POINT page);
// The page-pixel distance a move of the mark from `from` to `to` (client
// pixels) stands for at the current origin.
POINT PageDistance(POINT from, POINT to);

// Editing().inputMark, erased or drawn.
void DrawInputMarkOnView();
// The solid inverting frame of a drag (no-op for an empty rectangle).
void DrawDragFrameOnView(const RECT& frame);

}  // namespace tessaly
