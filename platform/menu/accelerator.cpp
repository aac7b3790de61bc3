/*
 * Turns a key message into at most one WM_COMMAND. A handle is a one-based index into a
 * process-wide list of table copies, and TranslateAccelerator walks that table's entries in order
 * until one fits the message and the keys held. The window's menu then has its say: the program is
 * sent the menu-opening messages so it can grey the item, and only afterwards is the item's state
 * read.
 */
#include "platform/menu/accelerator.h"

#include <vector>

#include "platform/base/resource_registry.h"
#include "platform/base/state_reset.h"
#include "platform/menu/menu.h"
#include "platform/menu/menu_model.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"

namespace tessaly {

namespace {

struct LoadedTable {
  ResourceKey key;
  AccelTemplate table;
};

std::vector<LoadedTable>& Tables() {
  static std::vector<LoadedTable> tables;  // HACCEL n is tables[n - 1]
  return tables;
}

const AccelTemplate* TableOf(HACCEL h) {
  size_t n = static_cast<uint16_t>(h);
  if (n == 0 || n > Tables().size()) return nullptr;
  return &Tables()[n - 1].table;
}

// GetKeyState sets the sign bit while a key is held; the toggle bit alone leaves the value
// non-negative.
bool Down(int key) { return GetKeyState(key) < 0; }

// Virtual-key entries need the modifiers to be equal, not just present: an entry with only
// FCONTROL does not match while Shift is also held. Character entries ignore Shift and Ctrl.
bool Matches(const AccelEntry& e, const MSG& msg) {
  bool alt = Down(VK_MENU);
  if (e.flags & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    return e.key == msg.wParam && Down(VK_SHIFT) == bool(e.flags & FSHIFT) &&
           Down(VK_CONTROL) == bool(e.flags & FCONTROL) && alt == bool(e.flags & FALT);
  }
  if (e.flags & FALT) return msg.message == WM_SYSCHAR && e.key == msg.wParam;
  return msg.message == WM_CHAR && e.key == msg.wParam;
}

// As if the user opened the menu on the way to the item; false when the
// item then refuses the command.
bool MenuAllows(HWND hwnd, uint16_t command) {
  HMENU bar = GetMenu(hwnd);
  if (IsNull(bar)) return true;
  bool found = false;
  std::vector<menu::ItemRef> path = menu::PopupPathTo(bar, command, found);
  if (!found) return true;
  SendMessage(hwnd, WM_INITMENU, static_cast<WPARAM>(bar), 0);
  for (const menu::ItemRef& step : path) {
    HMENU popup = GetSubMenu(step.menu, step.position);
    if (IsNull(popup)) return true;
    SendMessage(hwnd, WM_INITMENUPOPUP, static_cast<WPARAM>(popup),
                MAKELPARAM(static_cast<uint16_t>(step.position), 0));
  }
  // Looked up afresh, because the handlers may have changed the menu; an item they removed no
  // longer blocks the command.
  UINT state = GetMenuState(bar, command, MF_BYCOMMAND);
  return state == kNoMenuItem || !(state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, const ResourceKey& key) {
  auto& tables = Tables();
  for (size_t i = 0; i < tables.size(); ++i) {
    if (tables[i].key == key) return static_cast<HACCEL>(i + 1);
  }
  const AccelTemplate* t = FindAcceleratorResource(key);
  // Handles are read back as 16 bits, so 0xFFFF is the last one that can be given out.
  if (t == nullptr || tables.size() >= 0xFFFF) return HACCEL{};
  tables.push_back(LoadedTable{key, *t});
  return static_cast<HACCEL>(tables.size());
}

int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg) {
  const AccelTemplate* t = TableOf(table);
  if (t == nullptr || msg == nullptr || IsNull(hwnd)) return 0;
  for (const AccelEntry& e : t->entries) {
    if (!Matches(e, *msg)) continue;
    if (MenuAllows(hwnd, e.command)) SendMessage(hwnd, WM_COMMAND, e.command, MAKELPARAM(0, 1));
    return 1;
  }
  return 0;
}

void ResetAccelerators() { Tables().clear(); }

namespace {

const StateReset kReset{"accelerators", ResetStage::WindowParts, ResetAccelerators};

}  // namespace

}  // namespace tessaly
