// The menus themselves, apart from how they are shown. Internal to
// platform/menu.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly::menu {

struct MenuItem {
  std::string text;         // ANSI bytes as given
  uint16_t id = 0;          // command; 0 for popups and separators
  uint16_t flags = 0;       // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
  HMENU popup{};            // with MF_POPUP
  HBITMAP uncheckedBitmap{};
  HBITMAP checkedBitmap{};
};

struct Menu {
  std::vector<MenuItem> items;
  bool isPopup = false;     // CreatePopupMenu or a template popup (not a bar)
  HWND window{};            // the window showing it as its bar
  HWND systemOf{};          // the window whose system menu it is
};

Menu* MenuOf(HMENU menu);
HMENU AddMenu(Menu menu);   // none when every handle is taken
void DropMenu(HMENU menu);  // this menu only

struct ItemRef {
  HMENU menu{};
  int position = -1;
};
// MF_BYPOSITION: that position of `menu`; MF_BYCOMMAND: the first item with
// that id, depth first through popups.
std::optional<ItemRef> FindItem(HMENU menu, UINT item, UINT flags);
MenuItem* ItemAt(const ItemRef& ref);
// The chain of popup items from `root` down to the menu holding `command`:
// each entry is a popup item (menu and position); empty when the command
// lies in `root` itself or nowhere (then `found` is false).
std::vector<ItemRef> PopupPathTo(HMENU root, uint16_t command, bool& found);

// Every live handle (for the view's clean-up and tests).
std::vector<HMENU> AllMenus();
void ResetMenuTable();

}  // namespace tessaly::menu
