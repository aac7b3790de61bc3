// Drawing the guide lines (view/guide_lines.h) on the form view: red
// one-pixel lines in R2_NOTXORPEN, so drawing them a second time removes
// them. The tools erase them around every scroll and redraw them afterwards.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr int kGuideHorizontal = 1;  // DrawGuideLine kinds
constexpr int kGuideVertical = 2;

// A horizontal line at row `position` from topLeft.x to bottomRight.x, or a
// vertical one at column `position` from topLeft.y to bottomRight.y, in the
// context's logical units.
void DrawGuideLine(HDC dc, int position, POINT topLeft, POINT bottomRight, int kind);

// Every guide across the view's client area (client size `client`) on a
// client-pixel context of the view; the context's mapping is as before on
// return. Nothing while the select image tool is active (its view shows no
// guides).
void DrawGuides(HDC dc, SIZE client);

// DrawGuides on a context of its own for `view`.
void DrawGuidesOn(HWND view);

}  // namespace tessaly
