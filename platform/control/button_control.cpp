/*
 * Handles the messages of button windows and keeps the result in the ButtonState behind each
 * widget. A press by mouse or Space shows the button down; its release raises it and goes through
 * Click, which updates automatic checks and then notifies the parent. Text, font, check and kind
 * messages act on the same state and pass it on to the widget. Group boxes answer those too but
 * leave input to DefWindowProc. Focus changes and notifications run other handlers, which may
 * destroy the button, so the code after them must not rely on the state still existing.
 */
#include <QWidget>

#include "platform/base/param_pointer.h"
#include "platform/control/button_control_qt.h"
#include "platform/control/control_common_qt.h"
#include "platform/control/control_fonts_qt.h"
#include "platform/control/control_messages.h"
#include "platform/control/control_text_qt.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"

namespace tessaly::control {

namespace {

// Casts across from the widget to its state base. The result is null for a window whose widget is
// not a button, so it has to be tested.
ButtonState* ButtonOf(HWND hwnd) { return dynamic_cast<ButtonState*>(WidgetOf(hwnd)); }

bool IsPush(const ButtonState& b) { return b.kind == BS_PUSHBUTTON || b.kind == BS_DEFPUSHBUTTON; }
bool IsRadio(const ButtonState& b) { return b.kind == BS_RADIOBUTTON || b.kind == BS_AUTORADIOBUTTON; }
// Kinds without a check ignore SetCheck and answer 0 to BM_GETCHECK.
bool HasCheck(const ButtonState& b) { return !IsPush(b) && b.kind != BS_GROUPBOX; }

bool IsThreeState(const ButtonState& b) { return b.kind == BS_3STATE || b.kind == BS_AUTO3STATE; }

// BM_SETCHECK's wParam: any nonzero value checks a two-state button.
uint16_t CheckFor(const ButtonState& b, WPARAM wParam) {
  if (wParam == 0) return BST_UNCHECKED;
  // A two-state button given BST_INDETERMINATE becomes checked; only the three-state kinds keep
  // that value.
  return IsThreeState(b) && wParam == BST_INDETERMINATE ? BST_INDETERMINATE : BST_CHECKED;
}

void SetCheck(ButtonState* b, uint16_t check) {
  if (!HasCheck(*b)) return;
  b->check = check;
  b->ShowCheck();
}

// Unchecks the other automatic radio buttons of `hwnd`'s group: the
// siblings from the nearest WS_GROUP at or before it up to the next WS_GROUP.
void ClearRadioGroup(HWND hwnd) {
  // Takes the siblings in window order. With A (WS_GROUP), B, C and D (WS_GROUP), a click on C
  // walks back to A, then clears A and B and stops at D. Without any WS_GROUP before it, the group
  // starts at the first sibling.
  HWND first = hwnd;
  while (!HasStyle(first, WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!IsWindow(previous)) break;
    first = previous;
  }
  for (HWND sibling = first; IsWindow(sibling); sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    // The first window usually carries WS_GROUP itself; without the exemption the loop would end
    // before it cleared anything.
    if (sibling != first && HasStyle(sibling, WS_GROUP)) break;
    ButtonState* other = ButtonOf(sibling);
    if (sibling != hwnd && other && other->kind == BS_AUTORADIOBUTTON) SetCheck(other, BST_UNCHECKED);
  }
}

void Click(ButtonState* b) {
  switch (b->kind) {
    case BS_AUTOCHECKBOX: SetCheck(b, b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Steps from unchecked to checked to indeterminate and back to unchecked.
    case BS_AUTO3STATE: SetCheck(b, static_cast<uint16_t>((b->check + 1) % 3)); break;
    case BS_AUTORADIOBUTTON:
      ClearRadioGroup(b->hwnd);
      SetCheck(b, BST_CHECKED);
      break;
    default: break;
  }
  // Comes last because the parent's handler may destroy the button; b must not be used after it,
  // here or in the callers.
  NotifyParent(b->hwnd, BN_CLICKED);
}

bool OverButton(ButtonState* b, LPARAM lParam) {
  QWidget* w = b->Widget();
  // While the pointer is captured, lParam can lie outside the button, so the point is tested in
  // the widget's own coordinates.
  return w->rect().contains(ClientToWidget(b->hwnd, PointOf(lParam), w));
}

LRESULT OnButtonDown(ButtonState* b) {
  HWND hwnd = b->hwnd;
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    // Handlers that run during the focus change can destroy the window and b with it, so the saved
    // handle is tested before b is used again.
    if (!IsWindow(hwnd)) return 0;
  }
  b->tracking = true;
  SetCapture(hwnd);
  b->ShowDown(true);
  return 0;
}

LRESULT OnButtonUp(ButtonState* b) {
  if (!b->tracking) return 0;
  b->tracking = false;
  if (GetCapture() == b->hwnd) ReleaseCapture();
  // Read before ShowDown clears it. WM_MOUSEMOVE keeps it in step with the pointer, so a release
  // outside the button finds it false and does not click.
  bool clicked = b->Down();
  b->ShowDown(false);
  if (clicked) Click(b);
  return 0;
}

LRESULT OnKey(ButtonState* b, UINT message, WPARAM key) {
  // Space is ignored while a mouse press is being followed, so the two cannot click the button
  // together.
  if (key != VK_SPACE || b->tracking) return 0;
  if (message == WM_KEYDOWN) {
    b->spaceDown = true;
    b->ShowDown(true);
    return 0;
  }
  // A release counts only if this button saw the press; Space may have gone down while another
  // window had the focus.
  if (!b->spaceDown) return 0;
  b->spaceDown = false;
  b->ShowDown(false);
  Click(b);
  return 0;
}

LRESULT OnKillFocus(ButtonState* b) {
  // Abandons a half-finished press: a release that arrives later finds both flags false and does
  // not click.
  b->spaceDown = false;
  b->tracking = false;
  b->ShowDown(false);
  return 0;
}

LRESULT DialogCode(const ButtonState& b) {
  if (b.kind == BS_GROUPBOX) return DLGC_STATIC;
  if (b.kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (b.kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(b)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

LRESULT SetKind(ButtonState* b, WPARAM kind, LPARAM redraw) {
  uint32_t style = StyleOf(b->hwnd);
  // Replaces only the kind bits, so WS_GROUP and the other style bits survive.
  SetWindowLong(b->hwnd, GWL_STYLE, static_cast<LONG>((style & ~kButtonKindMask) | (kind & kButtonKindMask)));
  b->kind = kind & kButtonKindMask;
  b->ShowKind();
  if (LOWORD(static_cast<uint32_t>(redraw))) b->Widget()->update();
  return 0;
}

LRESULT GetState(ButtonState* b) {
  // The check value is the base to which the pushed and focus bits are added, so a checked button
  // with the focus answers BST_CHECKED | BST_FOCUS.
  LRESULT state = HasCheck(*b) ? b->check : 0;
  if (b->Down()) state |= BST_PUSHED;
  if (GetFocus() == b->hwnd) state |= BST_FOCUS;
  return state;
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* b = ButtonOf(hwnd);
  if (!b) return DefWindowProc(hwnd, message, wParam, lParam);
  bool input = b->kind != BS_GROUPBOX;
  switch (message) {
    case WM_GETDLGCODE: return DialogCode(*b);
    case WM_SETTEXT:
      b->text = StringParam(lParam);
      b->ShowText(ToQString(b->text));
      return 1;
    case WM_GETTEXT: return CopyOut(b->text, ParamPointer<char>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(b->text.size());
    case WM_SETFONT:
      b->fontHandle = static_cast<HFONT>(wParam);
      ApplyFont(b->Widget(), b->fontHandle, LOWORD(static_cast<uint32_t>(lParam)) != 0);
      return 0;
    case WM_GETFONT: return static_cast<uint16_t>(b->fontHandle);
    case WM_ENABLE: b->Widget()->setEnabled(wParam != 0); return 0;
    case BM_GETCHECK: return HasCheck(*b) ? b->check : 0;
    case BM_SETCHECK: SetCheck(b, CheckFor(*b, wParam)); return 0;
    case BM_GETSTATE: return GetState(b);
    case BM_SETSTATE: b->ShowDown(wParam != 0); return 0;
    case BM_SETSTYLE: return SetKind(b, wParam, lParam);
    default: break;
  }
  if (input) {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: return OnButtonDown(b);
      case WM_MOUSEMOVE:
        // Dragging off the button raises it and dragging back lowers it again, for as long as the
        // press is followed.
        if (b->tracking) b->ShowDown(OverButton(b, lParam));
        return 0;
      case WM_LBUTTONUP: return OnButtonUp(b);
      case WM_KEYDOWN:
      case WM_KEYUP: return OnKey(b, message, wParam);
      case WM_KILLFOCUS: return OnKillFocus(b);
      default: break;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace tessaly::control
