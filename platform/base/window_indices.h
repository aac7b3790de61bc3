// Index and id numbers of window-manager calls: Get/SetWindowLong,
// Get/SetWindowWord and Get/SetClassWord offsets, GetWindow relations, the
// predefined cursors and GetSystemMetrics indices, with the platform's own
// values. Headless: core code may include it.
#pragma once

#include <cstdint>

namespace tessaly {

// Get/SetWindowLong and Get/SetWindowWord offsets.
constexpr int GWL_WNDPROC = -4;
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

// Get/SetClassWord offsets.
constexpr int GCW_HBRBACKGROUND = -10;
constexpr int GCW_HCURSOR = -12;
constexpr int GCW_HICON = -14;
constexpr int GCW_STYLE = -26;

// GetWindow relations.
constexpr uint16_t GW_HWNDFIRST = 0;
constexpr uint16_t GW_HWNDLAST = 1;
constexpr uint16_t GW_HWNDNEXT = 2;
constexpr uint16_t GW_HWNDPREV = 3;
constexpr uint16_t GW_OWNER = 4;
constexpr uint16_t GW_CHILD = 5;

// Predefined cursors (LoadCursor with no instance).
constexpr uint16_t IDC_ARROW = 32512;
constexpr uint16_t IDC_IBEAM = 32513;
constexpr uint16_t IDC_WAIT = 32514;
constexpr uint16_t IDC_CROSS = 32515;
constexpr uint16_t IDC_UPARROW = 32516;
constexpr uint16_t IDC_SIZE = 32640;
constexpr uint16_t IDC_ICON = 32641;
constexpr uint16_t IDC_SIZENWSE = 32642;
constexpr uint16_t IDC_SIZENESW = 32643;
constexpr uint16_t IDC_SIZEWE = 32644;
constexpr uint16_t IDC_SIZENS = 32645;

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;

}  // namespace tessaly
