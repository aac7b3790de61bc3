// Messages, notification codes and styles of the standard controls: edit,
// list box, combo box, button and static. Headless, so core code (dialog
// templates) may use them; platform/control implements them.
//
// The values are Win16's: the control messages count up from WM_USER (0x0400)
// per control class, so EM_GETSEL, CB_GETEDITSEL, BM_GETCHECK and STM_SETICON
// are all WM_USER + 0; a message means what the receiving class says.
// Notifications reach the parent as WM_COMMAND with wParam = control
// id and lParam = MAKELPARAM(control window, code).
//
// Strings in lParam travel as pointer tokens (platform/base/param_pointer.h),
// are NUL-terminated bytes in the ANSI code page, and all positions and
// lengths are counted in bytes (a two-byte character counts two).
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr UINT kControlMessageBase = 0x0400;  // WM_USER

// ---- Edit control ---------------------------------------------------------
inline constexpr uint32_t ES_LEFT = 0x0000;
inline constexpr uint32_t ES_CENTER = 0x0001;
inline constexpr uint32_t ES_RIGHT = 0x0002;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;  // without it typing stops at the right edge

// EM_GETSEL: returns MAKELONG(start, end) of the selection.
inline constexpr UINT EM_GETSEL = kControlMessageBase + 0;
// EM_SETSEL: lParam = MAKELPARAM(start, end); start -1 removes the selection
// (the caret stays), end -1 (or past the text) means the end of the text; the
// caret goes to end. 0, -1 selects everything.
inline constexpr UINT EM_SETSEL = kControlMessageBase + 1;
// EM_REPLACESEL: lParam = token of the replacement text; counts as an edit
// (EN_CHANGE) but never as keys.
inline constexpr UINT EM_REPLACESEL = kControlMessageBase + 18;
// EM_LIMITTEXT: wParam = most bytes the user may type (0 = 65,535; 30,000
// until the first EM_LIMITTEXT); text set by the program is not cut, a longer
// EM_REPLACESEL is; typing refused by the limit notifies EN_MAXTEXT.
inline constexpr UINT EM_LIMITTEXT = kControlMessageBase + 21;

inline constexpr uint16_t EN_SETFOCUS = 0x0100;
inline constexpr uint16_t EN_KILLFOCUS = 0x0200;
inline constexpr uint16_t EN_CHANGE = 0x0300;
inline constexpr uint16_t EN_UPDATE = 0x0400;
inline constexpr uint16_t EN_ERRSPACE = 0x0500;
inline constexpr uint16_t EN_MAXTEXT = 0x0501;

// ---- List box -------------------------------------------------------------
inline constexpr uint32_t LBS_NOTIFY = 0x0001;
inline constexpr uint32_t LBS_SORT = 0x0002;
inline constexpr uint32_t LBS_NOREDRAW = 0x0004;
inline constexpr uint32_t LBS_STANDARD = 0x00A00003;  // LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER

inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// LB_ADDSTRING: lParam = text; sorted in with LBS_SORT, else appended; returns the index.
inline constexpr UINT LB_ADDSTRING = kControlMessageBase + 1;
// LB_INSERTSTRING: wParam = index (-1 = end), never sorted; returns the index.
inline constexpr UINT LB_INSERTSTRING = kControlMessageBase + 2;
// LB_DELETESTRING: wParam = index; returns the items left or LB_ERR.
inline constexpr UINT LB_DELETESTRING = kControlMessageBase + 3;
inline constexpr UINT LB_RESETCONTENT = kControlMessageBase + 5;
// LB_SETCURSEL: wParam = index, -1 = none; returns LB_ERR for -1 or a bad index.
inline constexpr UINT LB_SETCURSEL = kControlMessageBase + 7;
inline constexpr UINT LB_GETCURSEL = kControlMessageBase + 9;
// LB_GETTEXT: wParam = index, lParam = buffer token (LB_GETTEXTLEN + 1 bytes);
// returns the length or LB_ERR. A token made with the buffer's size
// (PointerParam(buffer, size)) bounds the write: a longer text is cut to the
// whole characters that fit with the NUL, and the bytes copied are returned.
inline constexpr UINT LB_GETTEXT = kControlMessageBase + 10;
inline constexpr UINT LB_GETTEXTLEN = kControlMessageBase + 11;
inline constexpr UINT LB_GETCOUNT = kControlMessageBase + 12;
// LB_SELECTSTRING / LB_FINDSTRING / LB_FINDSTRINGEXACT: wParam = index to
// start after (-1 = from the top, wrapping round), lParam = text; a prefix
// (or whole-text, for EXACT) match ignoring case; returns the index or LB_ERR.
inline constexpr UINT LB_SELECTSTRING = kControlMessageBase + 13;
inline constexpr UINT LB_FINDSTRING = kControlMessageBase + 16;
inline constexpr UINT LB_FINDSTRINGEXACT = kControlMessageBase + 35;

inline constexpr int16_t LBN_ERRSPACE = -2;
inline constexpr uint16_t LBN_SELCHANGE = 1;
inline constexpr uint16_t LBN_DBLCLK = 2;
inline constexpr uint16_t LBN_SELCANCEL = 3;
inline constexpr uint16_t LBN_SETFOCUS = 4;
inline constexpr uint16_t LBN_KILLFOCUS = 5;

// ---- Combo box ------------------------------------------------------------
inline constexpr uint32_t CBS_SIMPLE = 0x0001;
inline constexpr uint32_t CBS_DROPDOWN = 0x0002;
inline constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;  // the one kind supported: a list, no edit field
inline constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
inline constexpr uint32_t CBS_SORT = 0x0100;
inline constexpr uint32_t CBS_HASSTRINGS = 0x0200;

inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

// The combo messages mean what their LB_ counterparts mean for the list part
// (CB_GETLBTEXT bounds its write by a sized token as LB_GETTEXT does).
inline constexpr UINT CB_ADDSTRING = kControlMessageBase + 3;
inline constexpr UINT CB_DELETESTRING = kControlMessageBase + 4;
inline constexpr UINT CB_GETCOUNT = kControlMessageBase + 6;
inline constexpr UINT CB_GETCURSEL = kControlMessageBase + 7;
inline constexpr UINT CB_GETLBTEXT = kControlMessageBase + 8;
inline constexpr UINT CB_GETLBTEXTLEN = kControlMessageBase + 9;
inline constexpr UINT CB_INSERTSTRING = kControlMessageBase + 10;
inline constexpr UINT CB_RESETCONTENT = kControlMessageBase + 11;
inline constexpr UINT CB_FINDSTRING = kControlMessageBase + 12;
inline constexpr UINT CB_SELECTSTRING = kControlMessageBase + 13;
inline constexpr UINT CB_SETCURSEL = kControlMessageBase + 14;
// CB_SHOWDROPDOWN: wParam = 1 opens the list, 0 closes it.
inline constexpr UINT CB_SHOWDROPDOWN = kControlMessageBase + 15;
inline constexpr UINT CB_GETDROPPEDSTATE = kControlMessageBase + 23;
inline constexpr UINT CB_FINDSTRINGEXACT = kControlMessageBase + 24;

inline constexpr int16_t CBN_ERRSPACE = -1;
inline constexpr uint16_t CBN_SELCHANGE = 1;
inline constexpr uint16_t CBN_DBLCLK = 2;
inline constexpr uint16_t CBN_SETFOCUS = 3;
inline constexpr uint16_t CBN_KILLFOCUS = 4;
inline constexpr uint16_t CBN_DROPDOWN = 7;
inline constexpr uint16_t CBN_CLOSEUP = 8;
inline constexpr uint16_t CBN_SELENDOK = 9;
inline constexpr uint16_t CBN_SELENDCANCEL = 10;

// ---- Button ---------------------------------------------------------------
// The low four bits of the style are the button's kind.
inline constexpr uint32_t BS_PUSHBUTTON = 0x00;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x01;
inline constexpr uint32_t BS_CHECKBOX = 0x02;        // the owner checks it (BM_SETCHECK)
inline constexpr uint32_t BS_AUTOCHECKBOX = 0x03;    // a click toggles it
inline constexpr uint32_t BS_RADIOBUTTON = 0x04;     // the owner checks it
inline constexpr uint32_t BS_3STATE = 0x05;
inline constexpr uint32_t BS_AUTO3STATE = 0x06;
inline constexpr uint32_t BS_GROUPBOX = 0x07;
inline constexpr uint32_t BS_USERBUTTON = 0x08;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 0x09;  // a click checks it, clears its group
inline constexpr uint32_t BS_OWNERDRAW = 0x0B;
inline constexpr uint32_t BS_LEFTTEXT = 0x20;
inline constexpr uint32_t kButtonKindMask = 0x0F;

inline constexpr UINT BM_GETCHECK = kControlMessageBase + 0;
inline constexpr UINT BM_SETCHECK = kControlMessageBase + 1;  // wParam = 0, 1 or 2 (3-state)
inline constexpr UINT BM_GETSTATE = kControlMessageBase + 2;
inline constexpr UINT BM_SETSTATE = kControlMessageBase + 3;  // wParam != 0 shows it pressed
// BM_SETSTYLE: wParam = new style (the kind bits); the dialog manager moves the
// default look between push buttons with it.
inline constexpr UINT BM_SETSTYLE = kControlMessageBase + 4;

inline constexpr uint16_t BST_UNCHECKED = 0;
inline constexpr uint16_t BST_CHECKED = 1;
inline constexpr uint16_t BST_INDETERMINATE = 2;
inline constexpr uint16_t BST_PUSHED = 0x0004;  // in BM_GETSTATE's answer
inline constexpr uint16_t BST_FOCUS = 0x0008;

inline constexpr uint16_t BN_CLICKED = 0;
inline constexpr uint16_t BN_DOUBLECLICKED = 5;

// ---- Static ---------------------------------------------------------------
inline constexpr uint32_t SS_LEFT = 0x00;
inline constexpr uint32_t SS_CENTER = 0x01;
inline constexpr uint32_t SS_RIGHT = 0x02;
inline constexpr uint32_t SS_ICON = 0x03;  // the window text names the icon resource
inline constexpr uint32_t SS_BLACKRECT = 0x04;
inline constexpr uint32_t SS_GRAYRECT = 0x05;
inline constexpr uint32_t SS_WHITERECT = 0x06;
inline constexpr uint32_t SS_BLACKFRAME = 0x07;
inline constexpr uint32_t SS_GRAYFRAME = 0x08;
inline constexpr uint32_t SS_WHITEFRAME = 0x09;
inline constexpr uint32_t SS_SIMPLE = 0x0B;
inline constexpr uint32_t SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr uint32_t SS_NOPREFIX = 0x80;  // '&' is shown, not an underline mark
inline constexpr uint32_t kStaticKindMask = 0x0F;

inline constexpr UINT STM_SETICON = kControlMessageBase + 0;  // wParam = HICON; returns the old one
inline constexpr UINT STM_GETICON = kControlMessageBase + 1;

// ---- Answers to WM_GETDLGCODE ----------------------------------------------
inline constexpr uint16_t DLGC_WANTARROWS = 0x0001;
inline constexpr uint16_t DLGC_WANTTAB = 0x0002;
inline constexpr uint16_t DLGC_WANTALLKEYS = 0x0004;
inline constexpr uint16_t DLGC_WANTMESSAGE = 0x0004;
inline constexpr uint16_t DLGC_HASSETSEL = 0x0008;
inline constexpr uint16_t DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr uint16_t DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr uint16_t DLGC_RADIOBUTTON = 0x0040;
inline constexpr uint16_t DLGC_WANTCHARS = 0x0080;
inline constexpr uint16_t DLGC_STATIC = 0x0100;
inline constexpr uint16_t DLGC_BUTTON = 0x2000;

}  // namespace tessaly
