// The main window (class IMC_TSMAIN20, procedure FPWNDPROC): it makes the
// panes, routes every command by number, asks about saving before it goes,
// keeps the panes laid out, greys menu items that cannot act and shows the
// help text of the highlighted menu item in the status bar.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/window/messages.h"
#include "view/view_scale.h"

namespace tessaly {

inline constexpr const char* kMainWindowClass = "IMC_TSMAIN20";

// Opens the file named by lParam (a pointer token for a NUL-terminated path).
constexpr UINT PM_OPEN_COMMAND_LINE = WM_USER + 101;

// Child ids of the panes the other subsystems look up.
constexpr int kFormViewId = 900;
constexpr int kToolboxId = 901;

constexpr uint16_t kHelpMenuClosed = 1000;  // string 1000 "Tessaly"

LRESULT FPWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window text: "Tessaly - <path>" (the path as it is, UTF-8) or
// "Tessaly - Untitled".
void SetMainTitle(const std::string& path);

// Greys (or enables) the menu-bar popups Edit, View, Tools, Character and
// Field, which act only on an open form.
void EnableDocumentPopups(bool enable);

// Places the form view (its size follows the scaled page) and repaints it.
void PlaceFormView();
// Re-lays the whole window after a resize or a pane switched on or off:
// refits a computed scale, then places the view and the panes.
void RelayOutMainWindow();
// Places the view and the panes at the scale as it is.
void LayOutMainWindowChildren();
// The fit window width scale for the page, the scale choice left as it is;
// the status bar is told.
void FitScaleToPageWidth();

// Switches the toolbox or the rulers on or off; the caller re-lays the
// window. Both are made when shown and destroyed when hidden.
void ShowToolbox(bool shown);
void ShowRulers(bool shown);

// The panes the scale formulas leave room for.
ViewPanes ShownPanes();

// True when the document holds a page image.
bool PageLoaded();
SIZE PageSize();

}  // namespace tessaly
