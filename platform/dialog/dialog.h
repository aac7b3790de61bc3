// Dialog boxes made from dialog templates (resource_dialog.h), and the
// dialog manager's keyboard interface.
//
// Contract:
// - A dialog is a top-level window of the class "#32770" owned by the
//   top-level ancestor of `owner`, holding one child window per template
//   item, made with CreateWindow of the item's class (the standard controls
//   of platform/control/controls.h, which DialogBox registers when missing).
//   Sizes and positions are the template's dialog units converted with the
//   dialog's base units (MapDialogRect): the x unit is a quarter of the
//   dialog font's average character width (the width of the 52 letters
//   A-Z a-z, halved and rounded, divided by 26), the y unit an eighth of its
//   height (tmHeight). The template's position is relative to the owner's
//   client area (the screen with DS_ABSALIGN or without an owner).
// - With DS_SETFONT the dialog makes its font (the point size at the
//   display's LOGPIXELSY, normal weight), sends it to every control with
//   WM_SETFONT and deletes it with the dialog; otherwise the system font.
// - The dialog procedure gets WM_INITDIALOG (wParam = the first tab-stop
//   control, lParam = the init value) and afterwards every message of the
//   dialog window except the creation messages. Answering nonzero means
//   handled: for WM_INITDIALOG it asks the dialog to focus wParam's control;
//   for the others the answer is the message's result. Answering 0 leaves
//   the default processing (DefDlgProc): WM_CLOSE posts WM_COMMAND IDCANCEL
//   (unless the Cancel button is disabled), DM_GETDEFID/DM_SETDEFID, the
//   focus kept in the dialog, DefWindowProc for the rest.
// - DialogBox shows the dialog and runs a nested modal loop (the owner
//   disabled, IsDialogMessage applied) until EndDialog; it then destroys the
//   dialog and returns EndDialog's value, or -1 when the template is missing
//   or the dialog cannot be made. EndDialog may be called from any message
//   of the dialog, WM_INITDIALOG included (the dialog then never shows).
// - CreateDialog makes a modeless dialog (shown when the template has
//   WS_VISIBLE); the program feeds its messages through IsDialogMessage and
//   destroys it with DestroyWindow. EndDialog on it only hides it.
// - IsDialogMessage(hDlg, msg) takes the messages of hDlg and its controls
//   (false for others): Tab / Shift+Tab move to the next / previous WS_TABSTOP
//   control (visible and enabled, wrapping round); the arrow keys move within
//   a WS_GROUP group unless the control wants them (WM_GETDLGCODE); Enter
//   sends WM_COMMAND for the focused push button, or else the default button
//   (DM_GETDEFID; IDOK without one), with lParam = MAKELPARAM(button,
//   BN_CLICKED), nothing when that button is disabled; Esc sends WM_COMMAND
//   IDCANCEL likewise; Alt+letter (or the letter, when the focused control
//   takes no characters) acts on the control whose text marks it with '&'.
//   Every other message of the dialog is translated and dispatched. Returns
//   true for every message of the dialog.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/handles.h"
#include "platform/base/resource_key.h"
#include "platform/base/win_types.h"

namespace tessaly {

// A dialog procedure answers nonzero for a message it handled.
using DLGPROC = int (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog manager messages and their answer's marker.
constexpr UINT DM_GETDEFID = 0x0400;  // WM_USER + 0: MAKELONG(id, DC_HASDEFID), or 0
constexpr UINT DM_SETDEFID = 0x0401;  // WM_USER + 1: wParam = id of the new default button
constexpr uint16_t DC_HASDEFID = 0x534B;

int DialogBox(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc,
                   LPARAM init);
HWND CreateDialog(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, const ResourceKey& templ, HWND owner, DLGPROC proc,
                       LPARAM init);
bool EndDialog(HWND dialog, int result);
bool IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units to pixels for this dialog (all four sides, rounded).
bool MapDialogRect(HWND dialog, RECT* rect);
// The system font's base units: MAKELONG(x, y).
int32_t GetDialogBaseUnits();

// The next (previous) control after `control` with WS_TABSTOP, or in its
// WS_GROUP group; visible and enabled ones only; wrapping round. control
// none starts before the first control.
HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, bool previous);

// Control helpers (GetDlgItem and GetDlgCtrlID are in window.h).
bool SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// Shows `value` as a decimal number: as the 16-bit signed value when
// `isSigned`, else unsigned.
bool SetDlgItemInt(HWND dialog, int id, UINT value, bool isSigned);
// Reads the control's text as a decimal number: leading blanks skipped, a
// '-' allowed when `isSigned`, reading stops at the first non-digit. No
// digits, or a value beyond 16 bits (0..65535, or -32768..32767 signed),
// give 0 with *translated false.
UINT GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned);
bool CheckDlgButton(HWND dialog, int id, UINT check);
// Checks `check` and unchecks every other id from first to last.
bool CheckRadioButton(HWND dialog, int first, int last, int check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Win16 procedure instances: a procedure stands for itself here.
template <typename Proc>
Proc MakeProcInstance(Proc proc, HINSTANCE) {
  return proc;
}
template <typename Proc>
void FreeProcInstance(Proc) {}

// Forgets every dialog record and the hook (tests; the windows go with
// ResetWindowSystem).
void ResetDialogs();

// A hook installed (by a test driver) sees every DialogBox before its dialog
// is made and says how it goes: shown to the user as usual; refused
// (DialogBox returns -1 at once); or answered: once the dialog is
// initialised and shown, inside its modal loop, `act` runs with the dialog's
// handle (it may type into controls, send or post keys and clicks, open
// further dialogs), the messages it posted are handled as the loop would,
// and if the dialog has not ended after that it ends with `result`. A
// dialog that ended itself returns its own value.
struct DialogBoxPlan {
  enum class Kind { Show, Refuse, Answer };
  Kind kind = Kind::Show;
  int result = 0;
  std::function<void(HWND dialog)> act;
};
using DialogBoxHook = std::function<DialogBoxPlan(const ResourceKey& templ)>;
// An empty function removes the hook.
void SetDialogBoxHook(DialogBoxHook hook);

}  // namespace tessaly
