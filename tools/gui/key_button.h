// The raised (or pressed) button the edit panel's keys are drawn as: a black
// one-pixel outline, a two-pixel bevel (white and light grey towards the top
// and left, dark grey towards the bottom and right; the other way round when
// pressed), the face in light grey and the key's picture centred on it,
// moved one pixel right and down when pressed.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// `picture` may be none (the face alone). Client pixels, MM_TEXT.
void DrawKeyButton(HDC dc, const RECT& key, HBITMAP picture, bool pressed);

}  // namespace tessaly
