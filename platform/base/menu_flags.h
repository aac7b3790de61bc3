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

// System menu commands (WM_SYSCOMMAND wParam, system menu item ids).
constexpr uint16_t SC_SIZE = 0xF000;        // 61440
constexpr uint16_t SC_MOVE = 0xF010;        // 61456
constexpr uint16_t SC_MINIMIZE = 0xF020;    // 61472
constexpr uint16_t SC_MAXIMIZE = 0xF030;    // 61488
constexpr uint16_t SC_CLOSE = 0xF060;       // 61536
constexpr uint16_t SC_RESTORE = 0xF120;     // 61728
constexpr uint16_t SC_TASKLIST = 0xF130;    // 61744

// WM_ENTERIDLE wParam: what kind of modal loop is idle.
constexpr uint16_t MSGF_DIALOGBOX = 0;
constexpr uint16_t MSGF_MENU = 2;

// The flags word of the WM_MENUSELECT sent when a menu closes.
constexpr uint16_t kMenuClosedFlags = 0xFFFF;

// GetMenuState's answer for an item that does not exist.
constexpr uint16_t kNoMenuItem = 0xFFFF;

}  // namespace tessaly
