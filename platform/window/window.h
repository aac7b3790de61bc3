// Window classes and windows: creation, hierarchy, geometry, text, state.
//
// Contract:
// - Coordinates are pixels. A child window's position is in its parent's
//   client coordinates; a top-level window's in screen coordinates. A client
//   rectangle always starts at (0, 0).
// - WS_BORDER draws a 1-pixel black frame outside the client area: the window
//   rectangle is the client rectangle grown by one pixel on every side.
// - A window procedure is called on the one UI thread only, by SendMessage,
//   DispatchMessage or the functions below that send messages (CreateWindow:
//   WM_NCCREATE, WM_CREATE; MoveWindow: WM_MOVE, WM_SIZE; DestroyWindow:
//   WM_DESTROY to the window and then to each of its children).
// - A handle that names no window (never made, or destroyed) is accepted by
//   every function here and does nothing; the result is 0/false/none.
// - Strings are bytes in the ANSI code page (platform/base/code_page.h).
// - Class names compare without regard to ASCII case.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/window/messages.h"

namespace tessaly {

using DWORD = uint32_t;
using LONG = int32_t;
using WORD = uint16_t;

struct WNDCLASS {
  UINT style = 0;                      // CS_*
  WNDPROC lpfnWndProc = nullptr;       // the class procedure
  int cbClsExtra = 0;                  // extra bytes are not supported: must be 0
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon{};                       // shown with top-level windows of the class
  HCURSOR hCursor{};                   // class cursor; none = leave the cursor alone
  HBRUSH hbrBackground{};              // erases the update region in BeginPaint; none = no erase
  const char* lpszMenuName = nullptr;  // unused
  const char* lpszClassName = nullptr; // copied
};

// lParam of WM_NCCREATE and WM_CREATE is a pointer token for this record
// (ParamPointer<const CREATESTRUCT> in platform/base/param_pointer.h); the
// record lives during those messages.
struct CREATESTRUCT {
  const void* lpCreateParams = nullptr;  // the last argument of CreateWindow
  HINSTANCE hInstance = 0;
  HMENU hMenu{};                         // menu of a top-level window, or the child id
  HWND hwndParent{};
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

// False when the name is taken or the record is unusable (no name or
// procedure, extra bytes asked for).
bool RegisterClass(const WNDCLASS& wc);
bool UnregisterClass(const char* className, HINSTANCE instance);
bool GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);

// Makes a window. For a child (WS_CHILD) `menuOrId` is its control id
// (static_cast<HMENU>(id)); for a top-level window a menu bar, and `parent`
// its owner. CW_USEDEFAULT in x or cx lets the system choose. Sends
// WM_NCCREATE, WM_CREATE, then WM_SIZE and WM_MOVE (client size and client
// origin); a procedure answering -1 to WM_CREATE (or 0 to WM_NCCREATE) makes
// CreateWindow destroy the window and return none. WS_VISIBLE then shows it.
// New children go below their existing siblings, as Windows stacks them.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  const void* param);
bool DestroyWindow(HWND hwnd);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool IsWindow(HWND hwnd);
bool IsWindowVisible(HWND hwnd);  // the window and all its ancestors shown
HWND GetParent(HWND hwnd);        // parent of a child, owner of a top-level window
HWND GetWindow(HWND hwnd, UINT relation);  // GW_* over siblings in stacking order
bool IsChild(HWND parent, HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);  // first child with that id, or none
int GetClassName(HWND hwnd, char* buffer, int size);

// Geometry. x/y/cx/cy of MoveWindow are the window rectangle (border
// included) in parent client coordinates (screen for top-level windows). A
// captioned top-level window's frame is the desktop's: its size is known only
// once the desktop has framed the shown window, and until then the whole
// rectangle is client area. A captioned window created as large as the
// screen or larger is held to the desktop's work area: once its frame is
// known it is fitted again so that the frame fills the work area.
bool MoveWindow(HWND hwnd, int x, int y, int cx, int cy, bool repaint);
bool ShowWindow(HWND hwnd, int command);  // true when it was visible before
void GetClientRect(HWND hwnd, RECT* rect);
void GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
void ClientToScreen(HWND hwnd, POINT* point);
void ScreenToClient(HWND hwnd, POINT* point);
// The child whose window rectangle holds `point` (parent client
// coordinates), hidden and disabled ones included, topmost first; the parent
// itself when the point is in its client area but on no child; none outside.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND WindowFromPoint(POINT screenPoint);
bool BringWindowToTop(HWND hwnd);

// Enabled state. A disabled window, and every window inside a disabled one,
// receives no mouse or keyboard input. Sends WM_ENABLE on change.
bool EnableWindow(HWND hwnd, bool enable);  // true when it was disabled before
bool IsWindowEnabled(HWND hwnd);

// System-modal window: while one exists, mouse and keyboard input reaches
// only it and the windows inside it (also through a capture held by one of
// them); input elsewhere is dropped. Destroying it, or SetSysModalWindow(none),
// ends that. Returns the previous one.
HWND SetSysModalWindow(HWND hwnd);
HWND GetSysModalWindow();

// Activation among top-level windows.
HWND SetActiveWindow(HWND hwnd);  // returns the previously active window
HWND GetActiveWindow();
// Brings top-level window `hwnd` to the front with the keyboard, as the user
// asked by starting the program again: restores it when minimised, raises it
// and asks the desktop to activate it, whatever this layer believes is
// active (the user may have gone to another program since). The token is
// the later start's (LaunchActivationToken in application.h): on X11 a
// startup-notification id, whose launch time lets the request past the
// window manager's focus-stealing prevention and whose launch feedback ends
// here (without one the server's current time stands in); on Wayland an
// xdg-activation token. WM_ACTIVATE follows as for SetActiveWindow.
void SetForegroundWindow(HWND hwnd, const std::string& activationToken);

// Text: bytes in the ANSI code page. GetWindowText copies at most size - 1
// bytes and a terminating NUL, returning the number copied. For windows of a
// widget class (controls) the text is read from and written to the widget
// through WM_GETTEXT/WM_SETTEXT handling of the class procedure; for other
// windows it is the caption/title kept here.
void SetWindowText(HWND hwnd, const char* text);
// The caption of a top-level window from UTF-8 text, for texts outside the
// ANSI code page such as file names (this system's are UTF-8 bytes).
// GetWindowText answers the bytes as given. Other windows: SetWindowText.
void SetWindowTextUtf8(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);

// Subclassing. GWL_WNDPROC values are 32-bit procedure numbers, not
// addresses (see WindowProcValue); GWL_STYLE is the style. SetWindowLong
// returns the previous value.
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);  // GWW_ID, GWW_HWNDPARENT, GWW_HINSTANCE
// The number standing for `proc` in GWL_WNDPROC (stable for the process, never 0
// for a procedure), and back (nullptr for a number that names none).
LONG WindowProcValue(WNDPROC proc);
WNDPROC WindowProcFromValue(LONG value);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(LONG procValue, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Class words: GCW_HCURSOR, GCW_HBRBACKGROUND, GCW_HICON, GCW_STYLE of the
// window's class (changing one changes it for every window of the class).
WORD GetClassWord(HWND hwnd, int index);
WORD SetClassWord(HWND hwnd, int index, WORD value);

// SM_* metrics: the screen size in pixels and the nominal frame sizes.
int GetSystemMetrics(int index);

}  // namespace tessaly
