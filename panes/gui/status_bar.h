// The status bar (window class IMC_STAT20, procedure STATWNDPROC): the help
// line, the zoom box with its popup, and the progress display of long
// operations.
//
// Contract:
// - One bar per application. RegisterStatusBarClass registers the class;
//   CreateStatusBar makes the bar as a child of the main window at its place
//   (LayOutPanes in app/pane_layout.h; the main window moves it on resize).
//   The panes are computed again whenever the bar's size changes, and the
//   zoom box is wide enough for its percentage in the bar's font.
// - While the bar exists it is the long-operation sink (platform/base/long_operation.h):
//   Begin shows the wait cursor and the operation's text, Progress the
//   percentage and bar, End empties the help line, repaints the bar and puts
//   the cursor back. Destroying the bar removes the sink.
// - ShowStatusHelp and the hooks may be called when no bar exists; they then
//   do nothing (the hooks are kept for the next bar).
// - The zoom popup's commands (190..197) reach the zoom setter only while a
//   page image is loaded and a form is open.
// - Everything runs on the UI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr const char* kStatusBarClass = "IMC_STAT20";

// The help id that empties the line (it has no string).
constexpr uint16_t kHelpNone = 44;
constexpr uint16_t kHelpOverHelpPane = 1068;
constexpr uint16_t kHelpOverZoomPane = 1069;
// Sent by the view as WM_COMMAND when the scale changed.
constexpr uint16_t kCmdZoomChanged = 2001;

bool RegisterStatusBarClass(HINSTANCE instance);
// Child of `mainWindow` at the bar's place for a main client area of W x H.
HWND CreateStatusBar(HWND mainWindow, HINSTANCE instance, int mainClientWidth, int mainClientHeight);

LRESULT STATWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Shows string `id` in the help line, unless it is the id shown last or the
// printing progress dialog is visible. An id without a string empties it.
void ShowStatusHelp(uint16_t id);

// The help id of the pointer's current context: set by the windows under the
// pointer (the bar's panes set 1068 and 1069) and by the main window for menu
// selections, so the main window can show it again when it becomes idle or a
// menu closes. Starts at 0.
struct HelpContextState {
  uint16_t helpStringId = 0;
};
HelpContextState& HelpContext();

// Answers whether the printing progress dialog is visible (help ids are then
// ignored); none = never visible.
void SetPrintingDialogVisibleQuery(std::function<bool()> query);
// Receives the scale commands 190..197 chosen in the zoom popup; none = they
// are dropped.
void SetStatusBarZoomSetter(std::function<void(uint16_t command)> setter);

// The bar, or none.
HWND StatusBarWindow();
// Help id shown last (-1 before the first) and the percentage shown last (-1
// before the first), for the main window and tests.
int StatusBarHelpId();
int StatusBarPercent();

// Forgets the bar's state, the help context and the hooks (tests; the window itself goes with
// the window system's reset).
void ResetStatusBar();

}  // namespace tessaly
