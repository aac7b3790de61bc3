// Working open menus as a user would, for headless tests: the same Qt paths
// a click or a key takes, so the program sees the same messages.
#pragma once

#include <functional>

#include "platform/base/handles.h"

namespace tessaly {

// Like clicking the bar item at `position` of the window's menu bar.
bool OpenMenuBarPopup(HWND window, int position);
// Like moving the pointer onto an item of an open popup.
bool HighlightMenuItem(HMENU popup, int position);
// Like highlighting an item of an open popup and pressing Enter; a greyed
// item is not chosen (the menu stays open), as for a user.
bool ChooseMenuItem(HMENU popup, int position);
// Like pressing Esc until every menu is closed.
void CloseMenus();
bool IsMenuOpen(HMENU popup);

// Called once after each popup has opened, from the event loop (so inside
// TrackPopupMenu's modal loop); nullptr removes it.
void SetMenuOpenedHook(std::function<void(HMENU popup)> hook);

}  // namespace tessaly
