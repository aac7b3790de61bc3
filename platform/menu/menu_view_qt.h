// How menus are shown: QMenuBar and QMenu widgets kept in step with the menu
// table, and the menu session that sends WM_INITMENU, WM_INITMENUPOPUP,
// WM_MENUSELECT and WM_ENTERIDLE to the owner. Internal to platform/menu.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/handles.h"

class QMenu;
class QMenuBar;

namespace tessaly::menu {

// Installs the window layer's hook for CreateWindow with a menu (again after
// the window layer was reset).
void EnsureMenuBarHook();

// The model of `menu` changed: shown widgets follow at once.
void MenuChanged(HMENU menu);
// `menu` is being destroyed: its widgets go.
void MenuDestroyed(HMENU menu);
// Shows `menu` as the bar of `window` (none removes the bar).
void AttachBar(HWND window, HMENU menu);

// The QMenu of a popup, made on first use.
QMenu* PopupWidget(HMENU popup);

// A popup shown by TrackPopupMenu: starts the session (WM_INITMENU with the
// popup); true while it lasts.
void BeginTrackedSession(HWND owner, HMENU popup);
bool MenuSessionActive();

// The widgets shown for menus (nullptr when none), for the test drivers.
QMenuBar* BarWidget(HMENU bar);
QMenu* ExistingPopupWidget(HMENU popup);
std::vector<QMenu*> VisiblePopupWidgets();
// Called from the event loop once each popup has opened.
void SetPopupOpenedHook(std::function<void(HMENU)> hook);

void ResetMenuViews();

}  // namespace tessaly::menu
