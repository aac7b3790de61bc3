// The start-up logo (template 521): the logo picture in a grey frame,
// centred on the screen, system-modal until the first click, key or loss of
// focus. It has no timer.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Grey margin around the picture: the dialog is the picture's size + 2 x 10.
constexpr int kLogoMargin = 10;
// Inset of the light grey field inside the dark grey border.
constexpr int kLogoInset = 4;

// Ends the dialog with 0 on the first WM_LBUTTONDOWN, WM_RBUTTONDOWN,
// WM_KEYDOWN, WM_COMMAND, WM_KILLFOCUS, or WM_SETCURSOR for a button press;
// gives the focus back to the owner. Later closing messages do nothing.
int LOGOPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 521 modally over `owner` (the main window, at start-up).
void RunLogoDialog(HWND owner);

}  // namespace tessaly
