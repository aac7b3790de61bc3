// The Edit menu's Rotate popup: command 132 turns the page image a quarter
// counter-clockwise, 134 a quarter clockwise, 133 half round
// (tools/page_rotation.h). Only the page turns: the fields keep their page
// rectangles; the guide lines are removed by every turn, even one that fails.
//
// Order: guides removed, the active tool ended (a floating image selection
// is merged into the page first), the turn with its progress in the status
// bar; after a quarter turn the document takes the new block and geometry
// and the scale is computed as for fit window width (the scale choice is
// kept), after a half turn the view is repainted; then the overview's
// miniature is made anew, the main window's children laid out again, view
// and overview repainted and the rulers too. In every case the tool is
// started again and the document's image counts as changed. A turn that
// fails shows "Not enough memory!" and leaves the page as it was.
//
// What belongs to the shell reaches it through the hooks, which the main
// window installs when it is made; an empty hook does nothing.
#pragma once

#include <cstdint>

namespace tessaly {

struct PageTurnHooks {
  void (*endTool)() = nullptr;        // the active tool left, as a tool switch leaves it
  void (*startTool)() = nullptr;      // and taken up again
  void (*fitWidthScale)() = nullptr;  // the fit window width scale for the page (the choice unchanged)
  void (*layOutWindow)() = nullptr;   // the main window's panes and view placed at the current scale
  void (*repaintRulers)() = nullptr;  // the rulers, when they are shown
};

PageTurnHooks& TurnHooks();
void ResetPageTurnHooks();  // every hook empty

// Commands 132, 133 and 134; nothing without a page image.
void TurnPageCommand(uint16_t command);

}  // namespace tessaly
