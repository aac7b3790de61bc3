// The edit panel (class IMC_EditWnd20, procedure TEXTPROC1) across the bottom
// of the main window: the single-line edit control the user types a field's
// text into, and the row of 19 keys that fill a form with the mouse (Shift
// and Ctrl locks, arrows, Enter, page up and down, Select Field, Undo, Clear,
// first / previous / next / last field, Cut, Copy, Paste).
//
// The edit control's procedure is replaced by FNEDITPROC, which sees every
// key first: a printable character or Backspace/Delete posts PM_COMMIT_TEXT
// to the panel before the control changes its text, so the commit that
// follows reads the text after the keystroke; Enter moves to the next line;
// Tab, the arrows and the page keys go to the main window. The control
// takes at most 254 bytes: typing beyond is refused with a beep.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr const char* kEditPanelClassName = "IMC_EditWnd20";
constexpr int kEditControlId = 701;

LRESULT TEXTPROC1(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT FNEDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Stops a keypad key that is repeating while held (its button-up may never
// come when the program loses the mouse), and draws it raised again.
void StopKeypadRepeat();

// What the panel keeps: the edit control's own procedure, the keys' pictures.
struct EditPanelState {
  int32_t originalEditProc = 0;   // GWL_WNDPROC value FNEDITPROC chains to
  HBITMAP keyPictures[19]{};      // bitmaps 160..178, loaded at creation
};
EditPanelState& EditPanel();
void ResetEditPanelState();

}  // namespace tessaly
