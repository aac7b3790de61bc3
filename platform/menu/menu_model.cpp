/*
 * Keeps the menus in one process-wide table whose index is the handle. Menus refer to their popups
 * by handle, not by pointer, so a link to a dropped menu simply resolves to null in MenuOf.
 * Pointers from MenuOf and ItemAt are for brief use: AddMenu may move the table's storage, and
 * DropMenu ends the menu they point to.
 */
#include "platform/menu/menu_model.h"

#include "platform/base/menu_flags.h"

namespace tessaly::menu {

namespace {

struct MenuTable {
  std::vector<std::optional<Menu>> menus{std::nullopt};  // index = handle; 0 unused
  size_t nextFree = 1;
};

MenuTable& Table() {
  static MenuTable table;
  return table;
}

bool FindByCommand(HMENU menu, uint16_t command, ItemRef& out, int depth) {
  Menu* m = MenuOf(menu);
  if (m == nullptr || depth > 16) return false;  // menus nest a few levels; stop on cycles
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    if (item.flags & MF_POPUP) {
      if (FindByCommand(item.popup, command, out, depth + 1)) return true;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == command) {
      out = ItemRef{menu, static_cast<int>(i)};
      return true;
    }
  }
  return false;
}

// Pushes each popup item before descending and pops it after a dead end. If item 0 of the bar
// opens a popup whose item 2 opens the menu with the command, the path is {bar, 0}, {popup, 2}.
bool PathTo(HMENU menu, uint16_t command, std::vector<ItemRef>& path, int depth) {
  Menu* m = MenuOf(menu);
  if (m == nullptr || depth > 16) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    if (item.flags & MF_POPUP) {
      path.push_back(ItemRef{menu, static_cast<int>(i)});
      if (PathTo(item.popup, command, path, depth + 1)) return true;
      path.pop_back();
    } else if (!(item.flags & MF_SEPARATOR) && item.id == command) {
      return true;
    }
  }
  return false;
}

}  // namespace

Menu* MenuOf(HMENU menu) {
  auto& menus = Table().menus;
  size_t n = static_cast<uint16_t>(menu);
  if (n == 0 || n >= menus.size() || !menus[n]) return nullptr;
  return &*menus[n];
}

HMENU AddMenu(Menu menu) {
  MenuTable& t = Table();
  // Handles are handed out round-robin so a stale handle does not at once
  // name a new menu.
  for (size_t tries = 0; tries < 0xFFFF; ++tries) {
    size_t n = t.nextFree;
    // Runs from 1 to 0xFFFF and wraps past 0. After handles 1, 2 and 3, dropping 2 still makes the
    // next menu 4.
    t.nextFree = n >= 0xFFFF ? 1 : n + 1;
    if (n >= t.menus.size()) t.menus.resize(n + 1);
    if (!t.menus[n]) {
      t.menus[n] = std::move(menu);
      return static_cast<HMENU>(n);
    }
  }
  return HMENU{};
}

void DropMenu(HMENU menu) {
  if (MenuOf(menu) != nullptr) Table().menus[static_cast<uint16_t>(menu)].reset();
}

std::optional<ItemRef> FindItem(HMENU menu, UINT item, UINT flags) {
  Menu* m = MenuOf(menu);
  if (m == nullptr) return std::nullopt;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return std::nullopt;
    return ItemRef{menu, static_cast<int>(item)};
  }
  ItemRef found;
  // The result may name a menu below `menu`, so callers must go on with the menu in the ItemRef.
  if (!FindByCommand(menu, item, found, 0)) return std::nullopt;
  return found;
}

MenuItem* ItemAt(const ItemRef& ref) {
  Menu* m = MenuOf(ref.menu);
  if (m == nullptr || ref.position < 0 || static_cast<size_t>(ref.position) >= m->items.size()) {
    return nullptr;
  }
  return &m->items[static_cast<size_t>(ref.position)];
}

std::vector<ItemRef> PopupPathTo(HMENU root, uint16_t command, bool& found) {
  std::vector<ItemRef> path;
  found = PathTo(root, command, path, 0);
  if (!found) path.clear();
  return path;
}

// A snapshot in ascending handle order, so menus can be dropped while a caller walks it.
std::vector<HMENU> AllMenus() {
  std::vector<HMENU> out;
  auto& menus = Table().menus;
  for (size_t n = 1; n < menus.size(); ++n) {
    if (menus[n]) out.push_back(static_cast<HMENU>(n));
  }
  return out;
}

void ResetMenuTable() { Table() = MenuTable{}; }

}  // namespace tessaly::menu
