// Keyboard focus, mouse capture, key state and the pointer position.
//
// Contract:
// - SetFocus sends WM_KILLFOCUS (wParam = the new window) to the window
//   losing the focus, then WM_SETFOCUS (wParam = the old one) to the new
//   one, and moves the Qt keyboard focus. A click that gives a control the
//   Qt focus does the same. Keys go to the focus window; with no focus
//   window, to the active top-level window.
// - While a window has the capture every mouse message goes to it, in its
//   client coordinates, wherever the pointer is; WM_SETCURSOR is not sent.
// - GetKeyState answers from the key and mouse messages retrieved so far
//   (high bit set = down, low bit = toggled), for VK_SHIFT, VK_CONTROL,
//   VK_MENU, VK_TAB, VK_LBUTTON, VK_RBUTTON and every other key.
// - GetCursorPos is in screen coordinates.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

HWND SetFocus(HWND hwnd);  // returns the window that had the focus
HWND GetFocus();

HWND SetCapture(HWND hwnd);  // returns the previous capture window
void ReleaseCapture();
HWND GetCapture();

int16_t GetKeyState(int virtualKey);

void GetCursorPos(POINT* point);
void SetCursorPos(int x, int y);

}  // namespace tessaly
