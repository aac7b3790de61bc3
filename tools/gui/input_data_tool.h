// The input data tool (activeTool 0): a click on the form view opens the
// field under it, or places the insertion bar for a new field where box
// detection finds a printed box or rule (a small box is filled with the check
// text at once); while the button is held the bar or the field's frame
// follows the mouse, snapping to the guide lines; releasing moves the field.
//
// State: Editing() (mark, work record, current field) and InputTool() (the
// drag). A drag ends only by the button going up over the view; when the
// view loses the mouse (another window takes it, the program is switched
// away from, or the button is found released without an up), the drag is
// cancelled and the field or bar stays where it was.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP over the form view (client
// pixels), while the tool is active with a page image in an open document.
void InputDataToolMouse(HWND view, UINT message, WPARAM wParam, POINT point);

// A click at `point` that never starts a drag (Select Field): opens the field
// there or, on paper, places the bar as a click would.
void InputDataToolClick(POINT point);

// Ends a drag in progress as if it had not begun: the mark (or frame) goes
// back where it was, nothing is stored, the capture is released.
void CancelInputDrag();

// After a re-layout repainted the view at a new scale or size (with the
// tools' frames left off): the input mark is put where its page place,
// workRecord's rectangle, now shows, and drawn.
void ShowInputMarkAfterRelayout();

// The tool switch: enabling the edit control and giving it the focus;
// leaving it removes the mark, forgets the current field, empties and
// disables the edit control.
void ActivateInputDataTool();
void DeactivateInputDataTool();

}  // namespace tessaly
