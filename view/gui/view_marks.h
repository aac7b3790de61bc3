// The exclusive-or marks the tools draw on the form view: the input mark and
// the selection frames. Client pixels; drawing one twice at the same place
// leaves the pixels as they were. The context's pen, brush, mix mode and
// mapping are as before on return.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Blue one-pixel pen in R2_NOTXORPEN. Nothing when bottom is -1 (no mark).
// A rectangle without width is an insertion bar from (left, top) down to
// bottom; one with width but no height a bar from (left, top) across to
// right (vertical writing); any other the frame through its four corners
// (left, top), (right, top), (right, bottom), (left, bottom).
void DrawInputMark(HDC dc, const RECT& mark);

// The outline of [left, right) x [top, bottom) in MM_TEXT with a black
// one-pixel pen and no fill: dotted (PS_DOT, R2_NOTXORPEN) for the image
// selection, else solid in R2_NOT (the marching phase and drag frames).
void DrawInvertFrame(HDC dc, const RECT& frame, bool dotted);

}  // namespace tessaly
