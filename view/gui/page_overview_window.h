// The page overview (window class IMC_PAGE20, procedure PAGEWNDPROC): a
// miniature of the whole page (view/page_overview.h) with a frame over the
// part the form view shows. Clicking or dragging moves the frame; releasing
// the button scrolls the form view there.
//
// Contract:
// - One overview per application; the shell makes the window and hands over
//   the form view with SetOverviewFormView.
// - The miniature is built from the document's page image by MakeOverview
//   (RemakeOverview after the page changed) and kept until then; without a
//   page image, or for a page too small for a whole-number scale, there is
//   none and the overview shows grey only, ignoring clicks.
// - The frame is exclusive-or: drawn twice it is gone. Painting places it
//   from the view state afresh, so a caller that scrolled or rescaled the
//   view only needs to repaint the overview; PlaceOverviewFrame also brings a
//   scroll origin that the frame cannot reach back into the page (call it
//   before repainting the view after a change of scale).
// - A scroll by the frame repaints the form view at the new origin through
//   ScrollFormView (view/gui/view_scrolling.h, which tells the scroll hook),
//   the tool's frame taken off before and drawn again after.
// - Everything runs on the user-interface thread.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "view/page_overview.h"

namespace tessaly {

inline constexpr const char* kPageOverviewClass = "IMC_PAGE20";
constexpr uint16_t kOverviewHelp = 1067;  // "Click and drag rectangle to view hidden areas of image"

struct PageOverviewState {
  HWND window{};            // the overview, once it has been created
  HWND formView{};          // the view it scrolls
  HBITMAP miniature{};      // 1 bit per pixel, none when there is no miniature
  OverviewGeometry geometry;
  RECT frame{};             // the view frame, overview client pixels
  bool dragging = false;
  POINT dragPoint{};        // last point handled during the drag
  RECT startFrame{};        // the frame when the drag began
};

// What the subsystems above the view join in with; an empty hook does nothing.
struct PageOverviewHooks {
  void (*showHelp)(uint16_t stringId) = nullptr;  // the status bar's help line
  // A tool whose rectangle is kept in client pixels (the select image tool's
  // selection) holds it in page pixels across a scroll: taken after its frame
  // is erased, put back at the new origin before it is drawn again.
  void (*toolRectToPage)() = nullptr;
  void (*toolRectToClient)() = nullptr;
};

PageOverviewState& Overview();
PageOverviewHooks& OverviewHooks();
// Forgets the window, the miniature (deleting its bitmap) and the hooks.
void ResetPageOverview();

LRESULT PAGEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void SetOverviewFormView(HWND formView);

// Builds the miniature of the document's page image (none without one).
void MakeOverview();
// Deletes the miniature, builds a new one and repaints the overview.
void RemakeOverview();
// Deletes the miniature and repaints the overview grey (a load that failed).
void DeleteOverview();
// Places the frame from the view state (see the contract) and repaints the
// overview.
void PlaceOverviewFrame();

// Page Up and Page Down (`forwards`), across with `sideways`: the frame is
// dragged as the mouse would drag it, by half its height (width) up or down
// (left or right) from a corner pixel, and the view scrolls with it. Nothing
// without a miniature or an open form, in full-page view, or during a drag.
void PageThroughOverview(bool forwards, bool sideways);

// The full frame at `frame`: three solid inverting outlines, each one pixel
// inside the last, then inside them a pale yellow rectangle in
// R2_NOTXORPEN with the context's pen. Exclusive-or throughout.
void DrawOverviewFrame(HDC dc, const RECT& frame);

}  // namespace tessaly
