// The main window's menu work: greying the items of a popup as it opens and
// the help line for the highlighted item.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Menu-bar popup positions.
constexpr int kFilePopup = 0;
constexpr int kEditPopup = 1;
constexpr int kFieldPopup = 5;

// WM_INITMENUPOPUP: enables the File, Edit and Field items that can act now.
void EnableMenuItems(HMENU popup);

// WM_MENUSELECT: picks the help string of the highlighted item (`item` is a
// command id, or a popup's handle when `flags` has MF_POPUP) and shows it.
void ShowMenuHelp(WPARAM item, UINT flags, HMENU menu);

}  // namespace tessaly
