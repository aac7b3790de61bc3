// The select field tool (activeTool 1): a click on a field selects it,
// Shift+click adds or removes one, dragging on paper draws a selection
// rectangle, and dragging a selected field moves every selected field
// together, each snapping to the guide lines on its own. A step that would
// take any selected field off the page moves none of them.
//
// While a move is dragged only the frames follow the mouse (the fields'
// rectangles change in place); releasing repaints the texts at their new
// places. A drag whose button-up never reaches the view (the program loses
// the mouse) ends as if released there.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP over the form view (client
// pixels, the key flags in wParam), while the tool is active with a page
// image in an open document.
void SelectFieldToolMouse(HWND view, UINT message, WPARAM wParam, POINT point);

// Ends a drag in progress as a button-up would.
void EndSelectFieldDrag();

// After a re-layout repainted the view with the tools' frames left off:
// the selected fields' frames drawn at their places.
void ShowSelectionAfterRelayout();

// The tool switch: activating empties the selection and gives the main
// window the focus; deactivating ends a drag, erases the frames and empties
// the selection.
void ActivateSelectFieldTool();
void DeactivateSelectFieldTool();

}  // namespace tessaly
