// The select field tool's frames: a solid inverting frame around each
// selected field's rectangle in client pixels of the form view. Exclusive-or:
// drawing a frame again erases it, so every change of the selection or of a
// selected field's place is bracketed by erasing and drawing.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// The frame of field `index` on `dc` (a client-pixel context of the view).
void DrawSelectionFrame(HDC dc, int16_t index);
// The frames of all selected fields on `dc`.
void DrawSelectionFrames(HDC dc);
// The same on a context of the form view (nothing without one).
void DrawSelectionFrameOnView(int16_t index);
void DrawSelectionFramesOnView();

// The union of the selected fields' rectangles in client pixels (empty
// with no selection).
RECT SelectionClientBounds();

// Erases every selected field's frame, then empties the selection.
void DeselectAll();

}  // namespace tessaly
