// Accelerator tables: the program's keys for its commands.
//
// Contract:
// - LoadAccelerators gives the same handle each time for the same key; none
//   when no table is registered. Tables are shared and live until
//   ResetAccelerators (tests).
// - TranslateAccelerator(hwnd, table, msg) looks at WM_KEYDOWN and
//   WM_SYSKEYDOWN (virtual-key entries: the key and exactly the Shift, Ctrl
//   and Alt state of GetKeyState) and at WM_CHAR and WM_SYSCHAR (character
//   entries; FALT entries only as WM_SYSCHAR). For the first matching entry:
//   when the command is an item of hwnd's menu, hwnd gets WM_INITMENU (the
//   bar) and WM_INITMENUPOPUP for each popup on the way to the item, as if the
//   user opened the menu, and the command is dropped if the item is then
//   greyed or disabled; otherwise hwnd is sent WM_COMMAND with wParam = the
//   command and lParam = MAKELPARAM(0, 1). Either way the key is used up and
//   the answer is 1: the caller must not translate or dispatch the message,
//   so a key acts exactly once. 0 when no entry matches.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/resource_key.h"
#include "platform/base/win_types.h"

namespace tessaly {

HACCEL LoadAccelerators(HINSTANCE instance, const ResourceKey& key);
int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg);

void ResetAccelerators();

}  // namespace tessaly
