// The main window's keys that move the input mark, the current field or the
// view (the arrow keys and Page Up / Page Down). "Shift" and "Ctrl" are the
// held keys or the keypad's locks, as the main window reads them.
#pragma once

#include "platform/base/win_types.h"

namespace tessaly {

// VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN. With Ctrl and a current field the field
// moves by the step (refused where it would leave the page); otherwise the
// mark moves as an insertion bar: across by 1 pixel (Shift: the font's
// client height), down or up by 1 (Shift: that height + 2), where Shift+Up
// and Shift+Down open the field they reach. The view scrolls one view height
// when the mark would leave it. Nothing without an input mark.
void MoveByArrowKey(WPARAM key, bool shift, bool ctrl);

}  // namespace tessaly
