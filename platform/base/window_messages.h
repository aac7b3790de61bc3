// Window message numbers and the codes they carry in their parameters. The
// values are the platform's own: the program stores and compares them as
// numbers (WM_USER + 11, WM_SETCURSOR's mouse message 513), so none may
// change. Headless: core code (resource tables) may include it.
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

// Key and button flags of mouse messages (wParam).
constexpr uint16_t MK_LBUTTON = 0x0001;
constexpr uint16_t MK_RBUTTON = 0x0002;
constexpr uint16_t MK_SHIFT = 0x0004;
constexpr uint16_t MK_CONTROL = 0x0008;
constexpr uint16_t MK_MBUTTON = 0x0010;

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

// PeekMessage flags.
constexpr uint16_t PM_NOREMOVE = 0x0000;
constexpr uint16_t PM_REMOVE = 0x0001;
constexpr uint16_t PM_NOYIELD = 0x0002;

}  // namespace tessaly
