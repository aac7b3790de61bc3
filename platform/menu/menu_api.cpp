// The menu functions of menu.h over the menu table; every change is shown at
// once through the view.
#include <cstring>

#include "platform/base/resource_registry.h"
#include "platform/base/state_reset.h"
#include "platform/menu/menu.h"
#include "platform/menu/menu_model.h"
#include "platform/menu/menu_view_qt.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"

namespace tessaly {

using menu::FindItem;
using menu::ItemAt;
using menu::Menu;
using menu::MenuItem;
using menu::MenuOf;

namespace {

// The state bits an item may store; masking with them keeps lookup flags such as MF_BYPOSITION out
// of the item.
constexpr uint16_t kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// Popups are built first, so a parent goes into the table holding finished handles. The root is
// depth 0 and depth 16 is the deepest accepted; a popup below that yields none, and that result
// travels up to the root.
HMENU BuildMenu(const std::vector<MenuItemTemplate>& items, bool popup, int depth) {
  if (depth > 16) return HMENU{};
  Menu m;
  m.isPopup = popup;
  for (const MenuItemTemplate& t : items) {
    MenuItem item;
    item.text = t.text;
    item.flags = t.flags;
    item.id = t.id;
    if (t.flags & MF_POPUP) {
      item.popup = BuildMenu(t.items, true, depth + 1);
      if (IsNull(item.popup)) return HMENU{};
      item.id = 0;
    }
    m.items.push_back(std::move(item));
  }
  return menu::AddMenu(std::move(m));
}

// Works from a copy of the popup handles, because DropMenu ends the life of the Menu that `m`
// points to. MenuDestroyed must come before DropMenu: it still looks the menu up to find the
// window whose bar it has to remove. Popups that are already gone are skipped by the null check.
void DestroyTree(HMENU h, int depth) {
  Menu* m = MenuOf(h);
  if (m == nullptr || depth > 16) return;
  std::vector<HMENU> popups;
  for (const MenuItem& item : m->items) {
    if (item.flags & MF_POPUP) popups.push_back(item.popup);
  }
  menu::MenuDestroyed(h);
  menu::DropMenu(h);
  for (HMENU p : popups) DestroyTree(p, depth + 1);
}

// Changes the bits in `mask` of an item to `bits`; the previous bits or -1.
int ChangeState(HMENU h, UINT item, UINT flags, uint16_t mask, uint16_t bits) {
  auto ref = FindItem(h, item, flags);
  MenuItem* target = ref ? ItemAt(*ref) : nullptr;
  if (target == nullptr) return -1;
  int previous = target->flags & mask;
  // Only the masked bits move. Greying a checked item replaces MF_GRAYED and MF_DISABLED and
  // leaves MF_CHECKED as it was.
  target->flags = static_cast<uint16_t>((target->flags & ~mask) | (bits & mask));
  // A search by command may end in a nested popup, so the menu that holds the item is refreshed,
  // not the `h` passed in.
  menu::MenuChanged(ref->menu);
  return previous;
}

HMENU NewMenu(bool popup) {
  // Registers the function that attaches bars with the window layer before the new handle can be
  // given to a window.
  menu::EnsureMenuBarHook();
  Menu m;
  m.isPopup = popup;
  return menu::AddMenu(std::move(m));
}

struct SystemItem {
  const char* text;
  uint16_t id;
};
// An entry with null text becomes a separator.
constexpr SystemItem kSystemItems[] = {
    {"&Restore", SC_RESTORE}, {"&Move", SC_MOVE},           {"&Size", SC_SIZE},
    {"Mi&nimize", SC_MINIMIZE}, {"Ma&ximize", SC_MAXIMIZE}, {nullptr, 0},
    {"&Close\tAlt+F4", SC_CLOSE}, {nullptr, 0},             {"S&witch To...\tCtrl+Esc", 0xF130},
};

// `hwnd` must not be null: ordinary menus have a null `systemOf` and would match it.
HMENU FindSystemMenu(HWND hwnd) {
  for (HMENU h : menu::AllMenus()) {
    Menu* m = MenuOf(h);
    if (m != nullptr && m->systemOf == hwnd) return h;
  }
  return HMENU{};
}

}  // namespace

// Each call builds a new menu with its own handles, so two loads of one key can be changed and
// destroyed independently.
HMENU LoadMenu(HINSTANCE, const ResourceKey& key) {
  const MenuTemplate* t = FindMenuResource(key);
  if (t == nullptr) return HMENU{};
  menu::EnsureMenuBarHook();
  return BuildMenu(t->items, false, 0);
}

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

// `idOrPopup` is read as a handle with MF_POPUP and as a command id otherwise. A dead popup
// handle, or the menu itself, is refused before anything is added.
bool AppendMenu(HMENU h, UINT flags, UINT idOrPopup, const char* text) {
  Menu* m = MenuOf(h);
  if (m == nullptr) return false;
  MenuItem item;
  item.flags = flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    item.popup = static_cast<HMENU>(idOrPopup);
    Menu* popup = MenuOf(item.popup);
    if (popup == nullptr || item.popup == h) return false;
    // A menu made with CreateMenu counts as a popup once it is put under another menu.
    popup->isPopup = true;
  } else if (!(flags & MF_SEPARATOR)) {
    item.id = idOrPopup;
  }
  if (!(flags & MF_SEPARATOR) && text != nullptr) item.text = text;
  m->items.push_back(std::move(item));
  menu::MenuChanged(h);
  return true;
}

bool DestroyMenu(HMENU h) {
  if (MenuOf(h) == nullptr) return false;
  DestroyTree(h, 0);
  return true;
}

bool IsMenu(HMENU h) { return MenuOf(h) != nullptr; }

HMENU GetSubMenu(HMENU h, int position) {
  if (position < 0) return HMENU{};
  MenuItem* item = ItemAt(menu::ItemRef{h, position});
  return item != nullptr && (item->flags & MF_POPUP) ? item->popup : HMENU{};
}

int GetMenuItemCount(HMENU h) {
  Menu* m = MenuOf(h);
  return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU h, int position) {
  if (position < 0) return 0xFFFF;
  MenuItem* item = ItemAt(menu::ItemRef{h, position});
  if (item == nullptr || (item->flags & MF_POPUP)) return 0xFFFF;
  return item->id;
}

// The length returned is the number of bytes copied, without the closing zero. For "&Open" and
// size 5, n = min(5, 4) = 4: the buffer gets "&Ope" and a zero, and the answer is 4.
int GetMenuString(HMENU h, UINT item, char* buffer, int size, UINT flags) {
  auto ref = FindItem(h, item, flags);
  MenuItem* target = ref ? ItemAt(*ref) : nullptr;
  if (target == nullptr || buffer == nullptr || size <= 0) return 0;
  size_t n = std::min(target->text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, target->text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

HMENU GetMenu(HWND hwnd) {
  // Menus not attached to a window have a null `window`, so without this check a null `hwnd` would
  // find one of them.
  if (IsNull(hwnd)) return HMENU{};
  for (HMENU h : menu::AllMenus()) {
    Menu* m = MenuOf(h);
    if (m != nullptr && m->window == hwnd && IsNull(m->systemOf)) return h;
  }
  return HMENU{};
}

// A null menu is allowed and takes the bar away; a dead handle is refused before the present bar
// is touched.
bool SetMenu(HWND hwnd, HMENU h) {
  if (!IsWindow(hwnd)) return false;
  if (!IsNull(h) && MenuOf(h) == nullptr) return false;
  menu::AttachBar(hwnd, h);
  return true;
}

void DrawMenuBar(HWND hwnd) {
  HMENU h = GetMenu(hwnd);
  if (!IsNull(h)) menu::MenuChanged(h);
}

int CheckMenuItem(HMENU h, UINT item, UINT flags) {
  // `flags` serves twice: it tells FindItem how to read `item`, and its MF_CHECKED bit is the new
  // state.
  return ChangeState(h, item, flags, MF_CHECKED, static_cast<uint16_t>(flags));
}

int EnableMenuItem(HMENU h, UINT item, UINT flags) {
  return ChangeState(h, item, flags, MF_GRAYED | MF_DISABLED, static_cast<uint16_t>(flags));
}

UINT GetMenuState(HMENU h, UINT item, UINT flags) {
  auto ref = FindItem(h, item, flags);
  MenuItem* target = ref ? ItemAt(*ref) : nullptr;
  if (target == nullptr) return kNoMenuItem;
  UINT state = target->flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
  if (target->flags & MF_POPUP) {
    int count = GetMenuItemCount(target->popup);
    // A popup with 3 items adds 3 << 8 = 0x0300 to its flags. The count is cut to one byte, so 256
    // items show as 0.
    state = static_cast<UINT>(state | ((count & 0xFF) << 8));
  }
  return state;
}

bool SetMenuItemBitmaps(HMENU h, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  auto ref = FindItem(h, item, flags);
  MenuItem* target = ref ? ItemAt(*ref) : nullptr;
  // Popup items are refused because the view draws no check-column picture for them.
  if (target == nullptr || (target->flags & MF_POPUP)) return false;
  target->uncheckedBitmap = unchecked;
  target->checkedBitmap = checked;
  menu::MenuChanged(ref->menu);
  return true;
}

HMENU GetSystemMenu(HWND hwnd, bool revert) {
  if (!IsWindow(hwnd)) return HMENU{};
  HMENU existing = FindSystemMenu(hwnd);
  // Reverting only destroys the changed menu; the next call without `revert` builds the standard
  // items again.
  if (revert) {
    if (!IsNull(existing)) DestroyMenu(existing);
    return HMENU{};
  }
  if (!IsNull(existing)) return existing;
  // Only a window with a system menu can have its Close greyed.
  SetCloseQueryHook(&SystemCloseAllowed);
  Menu m;
  m.isPopup = true;
  m.systemOf = hwnd;
  for (const SystemItem& s : kSystemItems) {
    MenuItem item;
    if (s.text == nullptr) {
      item.flags = MF_SEPARATOR;
    } else {
      item.text = s.text;
      item.id = s.id;
    }
    m.items.push_back(std::move(item));
  }
  return menu::AddMenu(std::move(m));
}

// The message goes first so that the program can grey Close in its handler; the state is read
// afterwards. If the handler removes the Close item or the whole system menu, the lookup gives
// kNoMenuItem and closing is allowed.
bool SystemCloseAllowed(HWND hwnd) {
  HMENU system = FindSystemMenu(hwnd);
  if (IsNull(system)) return true;
  SendMessage(hwnd, WM_INITMENU, static_cast<WPARAM>(system), 0);
  UINT state = GetMenuState(system, SC_CLOSE, MF_BYCOMMAND);
  return state == kNoMenuItem || !(state & (MF_GRAYED | MF_DISABLED));
}

void ResetMenus() {
  // The widgets go first, since their callbacks hold handles into the table.
  menu::ResetMenuViews();
  menu::ResetMenuTable();
}

namespace {

const StateReset kReset{"menus", ResetStage::WindowParts, ResetMenus};

}  // namespace

}  // namespace tessaly
