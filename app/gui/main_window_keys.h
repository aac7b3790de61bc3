// The main window's keyboard (WM_KEYDOWN): Tab and Shift+Tab walk the
// fields, Esc gives the edit control the focus, Page Up / Page Down scroll
// the view by half of it, the arrow keys move the input mark or (with Ctrl)
// the current field. "Shift" and "Ctrl" are the held keys or the keypad's
// locks.
#pragma once

#include "platform/base/win_types.h"

namespace tessaly {

void MainWindowKeyDown(WPARAM key);

}  // namespace tessaly
