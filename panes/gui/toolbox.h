// The toolbox (class IMC_Tools20, procedure TOOLSWNDPROC): the bar across
// the top of the main window with the three tool buttons, the character bar
// (face and size boxes with their drop buttons, bold, italic and underline)
// and the two spacing spinners; the value boxes (class IMC_CHIH20,
// procedure CHIHWNDPROC) and the face and size drop lists (FNFONTPROC).
//
// Contract:
// - The shell registers both classes with these procedures and makes the
//   toolbox as a child of the main window (id 901); the toolbox makes its
//   four value boxes and installs itself as the toolbox painter
//   (tools/gui/toolbox_repaint.h). Destroying it closes an open drop list,
//   ends a spin and takes the value boxes with it.
// - Clicks act only while a form is open and no spin is in progress: the
//   tool buttons send commands 140 to 142 to the main window; the drop
//   buttons and the face and size boxes open their drop list (not with the
//   select image tool); the style buttons flip bold, italic or underline;
//   the spinners step the spacing by 10 within 0 to 999, repeating every
//   250 ms while held (a beep at a limit) and apply the value on release.
// - A drop list is a list box child of the main window (id 906 or 907),
//   system-modal and holding the mouse while open. Enter and Esc take the
//   highlighted entry, as does a press of a mouse button outside the list;
//   the choice reaches the main window as WM_COMMAND 906 or 907 with
//   notification code 1, which the main window hands to
//   ToolboxListCommand.
// - Every pointer position over the toolbox and its boxes shows a help line.
// - User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr const char* kToolboxClass = "IMC_Tools20";
inline constexpr const char* kCharacterBarClass = "IMC_CHIH20";

LRESULT TOOLSWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CHIHWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT FNFONTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND 906 or 907 to the main window: a drop list's choice
// (notification code 1; others are ignored).
void ToolboxListCommand(uint16_t id, uint16_t code);

// The open drop list, none when no list is open.
HWND OpenDropList();
// Restores the list's procedure, destroys it and gives the edit control the
// focus; nothing when no list is open.
void CloseDropList();

// The spin in progress: 0, or 20/21 (character spacing up/down), 23/24
// (line spacing up/down).
uint16_t SpinState();

// Forgets the toolbox's state (the windows go with the window system's reset).
void ResetToolboxState();

}  // namespace tessaly
