// Menu item flags and the menu-related numbers of the Windows 3.x interface.
// The values are the platform's own: the program and its menu resources use
// them as numbers.
#pragma once

#include <cstdint>

namespace tessaly {

// How an item is named in CheckMenuItem, EnableMenuItem, GetMenuState...
constexpr uint16_t MF_BYCOMMAND = 0x0000;
constexpr uint16_t MF_BYPOSITION = 0x0400;

// Item state and kind (menu templates, AppendMenu, GetMenuState, WM_MENUSELECT).
constexpr uint16_t MF_ENABLED = 0x0000;
constexpr uint16_t MF_GRAYED = 0x0001;
constexpr uint16_t MF_DISABLED = 0x0002;
constexpr uint16_t MF_STRING = 0x0000;
constexpr uint16_t MF_BITMAP = 0x0004;
constexpr uint16_t MF_UNCHECKED = 0x0000;
constexpr uint16_t MF_CHECKED = 0x0008;
constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_MENUBARBREAK = 0x0020;
constexpr uint16_t MF_MENUBREAK = 0x0040;
constexpr uint16_t MF_HILITE = 0x0080;
constexpr uint16_t MF_OWNERDRAW = 0x0100;
constexpr uint16_t MF_SEPARATOR = 0x0800;
constexpr uint16_t MF_SYSMENU = 0x2000;
constexpr uint16_t MF_HELP = 0x4000;
constexpr uint16_t MF_MOUSESELECT = 0x8000;

// TrackPopupMenu flags.
constexpr uint16_t TPM_LEFTBUTTON = 0x0000;
constexpr uint16_t TPM_RIGHTBUTTON = 0x0002;
constexpr uint16_t TPM_LEFTALIGN = 0x0000;
constexpr uint16_t TPM_CENTERALIGN = 0x0004;
constexpr uint16_t TPM_RIGHTALIGN = 0x0008;

// WM_ENTERIDLE wParam: what kind of modal loop is idle.
constexpr uint16_t MSGF_DIALOGBOX = 0;
constexpr uint16_t MSGF_MENU = 2;

// The flags word of the WM_MENUSELECT sent when a menu closes.
constexpr uint16_t kMenuClosedFlags = 0xFFFF;

// GetMenuState's answer for an item that does not exist.
constexpr uint16_t kNoMenuItem = 0xFFFF;

}  // namespace tessaly
