// Numbered messages, styles, virtual keys and the other constants of the
// window manager interface. The values are the platform's own: the program
// stores and compares them as numbers (WM_USER + 11, WM_SETCURSOR's mouse
// message 513), so none may change.
#pragma once

#include <cstdint>

namespace tessaly {

// Window messages.
constexpr uint16_t WM_NULL = 0x0000;
constexpr uint16_t WM_CREATE = 0x0001;
constexpr uint16_t WM_DESTROY = 0x0002;
constexpr uint16_t WM_MOVE = 0x0003;
constexpr uint16_t WM_SIZE = 0x0005;
constexpr uint16_t WM_ACTIVATE = 0x0006;
constexpr uint16_t WM_SETFOCUS = 0x0007;
constexpr uint16_t WM_KILLFOCUS = 0x0008;
constexpr uint16_t WM_ENABLE = 0x000A;
constexpr uint16_t WM_SETREDRAW = 0x000B;
constexpr uint16_t WM_SETTEXT = 0x000C;
constexpr uint16_t WM_GETTEXT = 0x000D;
constexpr uint16_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint16_t WM_PAINT = 0x000F;
constexpr uint16_t WM_CLOSE = 0x0010;
constexpr uint16_t WM_QUERYENDSESSION = 0x0011;
constexpr uint16_t WM_QUIT = 0x0012;
constexpr uint16_t WM_ERASEBKGND = 0x0014;
constexpr uint16_t WM_ENDSESSION = 0x0016;
constexpr uint16_t WM_SHOWWINDOW = 0x0018;
constexpr uint16_t WM_CTLCOLOR = 0x0019;
constexpr uint16_t WM_ACTIVATEAPP = 0x001C;
constexpr uint16_t WM_SETCURSOR = 0x0020;
constexpr uint16_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint16_t WM_NEXTDLGCTL = 0x0028;
constexpr uint16_t WM_DRAWITEM = 0x002B;
constexpr uint16_t WM_SETFONT = 0x0030;
constexpr uint16_t WM_GETFONT = 0x0031;
constexpr uint16_t WM_NCCREATE = 0x0081;
constexpr uint16_t WM_NCDESTROY = 0x0082;
constexpr uint16_t WM_NCHITTEST = 0x0084;
constexpr uint16_t WM_GETDLGCODE = 0x0087;
constexpr uint16_t WM_KEYDOWN = 0x0100;
constexpr uint16_t WM_KEYUP = 0x0101;
constexpr uint16_t WM_CHAR = 0x0102;
constexpr uint16_t WM_SYSKEYDOWN = 0x0104;
constexpr uint16_t WM_SYSKEYUP = 0x0105;
constexpr uint16_t WM_SYSCHAR = 0x0106;
constexpr uint16_t WM_INITDIALOG = 0x0110;
constexpr uint16_t WM_COMMAND = 0x0111;
constexpr uint16_t WM_SYSCOMMAND = 0x0112;
constexpr uint16_t WM_TIMER = 0x0113;
constexpr uint16_t WM_HSCROLL = 0x0114;
constexpr uint16_t WM_VSCROLL = 0x0115;
constexpr uint16_t WM_INITMENU = 0x0116;
constexpr uint16_t WM_INITMENUPOPUP = 0x0117;
constexpr uint16_t WM_MENUSELECT = 0x011F;
constexpr uint16_t WM_MENUCHAR = 0x0120;
constexpr uint16_t WM_ENTERIDLE = 0x0121;
constexpr uint16_t WM_MOUSEMOVE = 0x0200;
constexpr uint16_t WM_LBUTTONDOWN = 0x0201;
constexpr uint16_t WM_LBUTTONUP = 0x0202;
constexpr uint16_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint16_t WM_RBUTTONDOWN = 0x0204;
constexpr uint16_t WM_RBUTTONUP = 0x0205;
constexpr uint16_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint16_t WM_MBUTTONDOWN = 0x0207;
constexpr uint16_t WM_MBUTTONUP = 0x0208;
constexpr uint16_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint16_t WM_USER = 0x0400;

// Ranges used by PeekMessage filters and by the queue.
constexpr uint16_t WM_KEYFIRST = WM_KEYDOWN;
constexpr uint16_t WM_KEYLAST = 0x0108;
constexpr uint16_t WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr uint16_t WM_MOUSELAST = WM_MBUTTONDBLCLK;

// Window styles (32 bits).
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_MINIMIZE = 0x20000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_MAXIMIZE = 0x01000000;
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr uint32_t WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Class styles.
constexpr uint16_t CS_VREDRAW = 0x0001;
constexpr uint16_t CS_HREDRAW = 0x0002;
constexpr uint16_t CS_DBLCLKS = 0x0008;
constexpr uint16_t CS_OWNDC = 0x0020;
constexpr uint16_t CS_CLASSDC = 0x0040;
constexpr uint16_t CS_PARENTDC = 0x0080;
constexpr uint16_t CS_SAVEBITS = 0x0800;
constexpr uint16_t CS_GLOBALCLASS = 0x4000;

// CreateWindow position and size "let the system choose".
constexpr int CW_USEDEFAULT = -32768;  // 0x8000 as a 16-bit int

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// WM_SIZE kinds (wParam).
constexpr uint16_t SIZE_RESTORED = 0;
constexpr uint16_t SIZE_MINIMIZED = 1;
constexpr uint16_t SIZE_MAXIMIZED = 2;

// WM_ACTIVATE states (wParam).
constexpr uint16_t WA_INACTIVE = 0;
constexpr uint16_t WA_ACTIVE = 1;
constexpr uint16_t WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND codes.
constexpr uint16_t SC_SIZE = 0xF000;
constexpr uint16_t SC_MOVE = 0xF010;
constexpr uint16_t SC_MINIMIZE = 0xF020;
constexpr uint16_t SC_MAXIMIZE = 0xF030;
constexpr uint16_t SC_CLOSE = 0xF060;  // 61536
constexpr uint16_t SC_RESTORE = 0xF120;

// Virtual keys.
constexpr uint16_t VK_LBUTTON = 0x01;
constexpr uint16_t VK_RBUTTON = 0x02;
constexpr uint16_t VK_CANCEL = 0x03;
constexpr uint16_t VK_MBUTTON = 0x04;
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_CLEAR = 0x0C;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;  // Alt
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;  // Page Up
constexpr uint16_t VK_NEXT = 0x22;   // Page Down
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_SELECT = 0x29;
constexpr uint16_t VK_PRINT = 0x2A;
constexpr uint16_t VK_EXECUTE = 0x2B;
constexpr uint16_t VK_SNAPSHOT = 0x2C;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_HELP = 0x2F;
// '0'..'9' and 'A'..'Z' are their own ASCII codes.
constexpr uint16_t VK_NUMPAD0 = 0x60;
constexpr uint16_t VK_NUMPAD9 = 0x69;
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SEPARATOR = 0x6C;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F3 = 0x72;
constexpr uint16_t VK_F4 = 0x73;
constexpr uint16_t VK_F5 = 0x74;
constexpr uint16_t VK_F6 = 0x75;
constexpr uint16_t VK_F7 = 0x76;
constexpr uint16_t VK_F8 = 0x77;
constexpr uint16_t VK_F9 = 0x78;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F11 = 0x7A;
constexpr uint16_t VK_F12 = 0x7B;
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;

// Key and button flags of mouse messages (wParam).
constexpr uint16_t MK_LBUTTON = 0x0001;
constexpr uint16_t MK_RBUTTON = 0x0002;
constexpr uint16_t MK_SHIFT = 0x0004;
constexpr uint16_t MK_CONTROL = 0x0008;
constexpr uint16_t MK_MBUTTON = 0x0010;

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

// PeekMessage flags.
constexpr uint16_t PM_NOREMOVE = 0x0000;
constexpr uint16_t PM_REMOVE = 0x0001;
constexpr uint16_t PM_NOYIELD = 0x0002;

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

// Hit-test codes (WM_NCHITTEST result, low word of WM_SETCURSOR's lParam).
constexpr int16_t HTERROR = -2;
constexpr int16_t HTTRANSPARENT = -1;
constexpr int16_t HTNOWHERE = 0;
constexpr int16_t HTCLIENT = 1;
constexpr int16_t HTCAPTION = 2;
constexpr int16_t HTSYSMENU = 3;
constexpr int16_t HTMENU = 5;
constexpr int16_t HTHSCROLL = 6;
constexpr int16_t HTVSCROLL = 7;
constexpr int16_t HTBORDER = 18;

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
