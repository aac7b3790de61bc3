// Menus: the menu bar of a top-level window, its popups, and popup menus
// tracked at a point.
//
// Contract:
// - A menu is an ordered list of items: commands (text and id), separators
//   and popups (another menu). Texts are ANSI bytes with '&' mnemonics and a
//   tab before the shortcut text, which is shown but never acts as a key:
//   keys reach the program only through its accelerator table
//   (accelerator.h).
// - Items are named by command id (MF_BYCOMMAND, searched depth first through
//   the popups) or by zero-based position (MF_BYPOSITION, in that menu only).
//   Functions given an item that does not exist do nothing and answer -1
//   (kNoMenuItem for GetMenuState, none/false elsewhere).
// - A menu given to a window (CreateWindow with a menu, SetMenu) is shown as
//   that window's menu bar; changes show at once (DrawMenuBar is accepted).
// - While the user works a menu the owner window gets, as on Windows:
//   WM_INITMENU (wParam = the bar, or the tracked popup) once when the menu
//   opens; WM_INITMENUPOPUP (wParam = popup, lParam = MAKELPARAM(position in
//   its parent, 0)) before each popup shows, so the program can grey items;
//   WM_MENUSELECT as items are highlighted (wParam = command id, or the popup
//   handle for a popup item; lParam = MAKELPARAM(MF_* flags with MF_HILITE,
//   the menu holding the item)); WM_ENTERIDLE (wParam = MSGF_MENU, lParam =
//   MAKELPARAM(owner, 0)) when the menu waits for input; WM_MENUSELECT with
//   wParam 0 and lParam = MAKELPARAM(0xFFFF, 0) when it closes; then, if an
//   item was chosen, WM_COMMAND (wParam = id, lParam 0) is posted.
// - DestroyMenu destroys the menu and its popups. A window's menu is not
//   destroyed with the window: the program destroys what it loaded.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/menu_flags.h"
#include "platform/base/resource_key.h"
#include "platform/base/win_types.h"

namespace tessaly {

// A menu built from the registered menu template; none when there is none.
HMENU LoadMenu(HINSTANCE instance, const ResourceKey& key);
HMENU CreateMenu();
HMENU CreatePopupMenu();
// flags: MF_STRING (text), MF_SEPARATOR, or MF_POPUP with idOrPopup =
// static_cast<UINT>(popup), plus the state bits. The popup then belongs to
// this menu.
bool AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text);
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);

HMENU GetSubMenu(HMENU menu, int position);  // none when that item is no popup
int GetMenuItemCount(HMENU menu);            // -1 for no menu
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFF for popups and missing items
// Copies the item text (with its '&' and tab) like GetWindowText; the length.
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);

HMENU GetMenu(HWND hwnd);
// Makes `menu` the window's bar (none removes it); the previous menu is not
// destroyed.
bool SetMenu(HWND hwnd, HMENU menu);
void DrawMenuBar(HWND hwnd);

// Both answer the previous state (MF_CHECKED or MF_UNCHECKED; MF_ENABLED,
// MF_GRAYED or MF_DISABLED with MF_GRAYED | MF_DISABLED possible), or -1.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's MF_* flags; for a popup item the high byte is its item count.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// The pictures shown in the check column of the item instead of the check
// mark: `checked` while it is checked, `unchecked` otherwise (none = the
// usual look). The bitmaps stay the caller's; they are read when the menu is
// shown, so they must live as long as the item shows them.
bool SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);

// Shows `popup` at (x, y) in screen coordinates (TPM_LEFTALIGN: its left
// edge there; TPM_CENTERALIGN, TPM_RIGHTALIGN) and runs a nested modal loop
// (owner stays enabled) until it closes. The chosen command is posted to
// `owner` as WM_COMMAND. True when the popup was shown.
bool TrackPopupMenu(HMENU popup, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* ignored);

// The window's system menu (Restore, Move, Size, Minimize, Maximize, Close,
// Switch To), made on first use; revert true puts back the standard items
// and returns none.
HMENU GetSystemMenu(HWND hwnd, bool revert);
// For the window layer before it closes a window from its frame: sends
// WM_INITMENU with the system menu when the window has one and answers
// whether SC_CLOSE is then enabled (true when the window has no system menu
// made).
bool SystemCloseAllowed(HWND hwnd);

// Destroys every menu (tests).
void ResetMenus();

}  // namespace tessaly
