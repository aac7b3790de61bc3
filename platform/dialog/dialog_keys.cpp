// IsDialogMessage: the dialog manager's keyboard interface, and the focus
// moves it makes.
#include <cctype>
#include <string>

#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/base/resource_menu.h"
#include "platform/control/control_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_state.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace tessaly {

using dialog::DialogRecord;
using dialog::RecordOf;

namespace {

uint32_t StyleOf(HWND hwnd) { return static_cast<uint32_t>(GetWindowLong(hwnd, GWL_STYLE)); }

// By the control's own style, so a dialog still hidden (WM_INITDIALOG)
// finds its controls.
bool Usable(HWND hwnd) {
  uint32_t style = StyleOf(hwnd);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Asks a control which keys it wants. With a message, the control also sees the key and the
// message and can answer for that key alone; with null it describes itself in general.
LRESULT DialogCodeOf(HWND control, const MSG* msg) {
  return SendMessage(control, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0,
                     msg != nullptr ? PointerParam(msg) : 0);
}

// A snapshot of the direct children in window order, which is also the order of tabbing, grouping
// and mnemonic search. Callers send messages while walking it, so they don't depend on the live
// sibling chain.
std::vector<HWND> Controls(HWND dlg) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dlg, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT)) {
    out.push_back(c);
  }
  return out;
}

int IndexOf(const std::vector<HWND>& controls, HWND control) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == control) return static_cast<int>(i);
  }
  return -1;
}

// The controls of the WS_GROUP group holding controls[index].
std::pair<int, int> GroupAround(const std::vector<HWND>& controls, int index) {
  // Walks back to the control that carries WS_GROUP, or to the first control, then forward to just
  // before the next WS_GROUP. With the style on controls 0 and 3 of six, index 4 gives {3, 5}. The
  // index must be a valid one.
  int first = index;
  while (first > 0 && !(StyleOf(controls[first]) & WS_GROUP)) --first;
  int last = index;
  while (last + 1 < static_cast<int>(controls.size()) &&
         !(StyleOf(controls[last + 1]) & WS_GROUP)) {
    ++last;
  }
  return {first, last};
}

HWND PushButtonTarget(HWND dlg, uint16_t id) {
  HWND button = GetDlgItem(dlg, id);
  return button;
}

// WM_COMMAND as a click of button `id` would send it; nothing when the
// button exists but is disabled.
void PressButton(HWND dlg, uint16_t id) {
  // A missing button does not stop the command: Escape sends IDCANCEL even in a dialog without
  // such a button, with a zero handle in lParam.
  HWND button = PushButtonTarget(dlg, id);
  if (!IsNull(button) && !IsWindowEnabled(button)) return;
  SendMessage(dlg, WM_COMMAND, id, MAKELPARAM(static_cast<uint16_t>(button), BN_CLICKED));
}

void PressDefault(HWND dlg) {
  HWND focus = GetFocus();
  // A focused push button takes Enter ahead of the dialog's default button, matching the look that
  // FocusControl gives it.
  if (IsChild(dlg, focus) &&
      (DialogCodeOf(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    PressButton(dlg, static_cast<uint16_t>(GetDlgCtrlID(focus)));
    return;
  }
  LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
  // The high word says whether the low word holds an id at all; without that mark Enter falls back
  // to IDOK.
  uint16_t id = HIWORD(static_cast<uint32_t>(def)) == DC_HASDEFID
                    ? LOWORD(static_cast<uint32_t>(def))
                    : static_cast<uint16_t>(IDOK);
  PressButton(dlg, id);
}

std::string TextOf(HWND hwnd) {
  char buffer[256];
  int n = GetWindowText(hwnd, buffer, sizeof buffer);
  // The length is checked because a result of zero or less must give an empty string, not a huge
  // size. Text beyond the buffer is cut, so a mnemonic mark after that point is not found.
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// Alt+letter or the plain letter: the control whose text marks it.
bool ActOnMnemonic(HWND dlg, char key) {
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  std::vector<HWND> controls = Controls(dlg);
  // The first match in window order wins, so a later control with the same letter is not reached
  // by it.
  for (size_t i = 0; i < controls.size(); ++i) {
    HWND c = controls[i];
    LRESULT code = DialogCodeOf(c, nullptr);
    // Only buttons and labels answer to a mnemonic. Hidden or disabled ones are passed over,
    // leaving the letter free for a later control.
    if (!(code & (DLGC_BUTTON | DLGC_STATIC)) || !Usable(c)) continue;
    if (code & DLGC_STATIC && (StyleOf(c) & SS_NOPREFIX)) continue;
    if (MenuMnemonic(TextOf(c)) != wanted) continue;
    if (code & DLGC_STATIC) {
      // A label hands the focus to the control after it.
      HWND next = GetNextDlgTabItem(dlg, c, false);
      if (!IsNull(next)) dialog::FocusControl(dlg, next);
      // The key counts as used even when no control could take the focus.
      return true;
    }
    dialog::FocusControl(dlg, c);
    uint32_t kind = StyleOf(c) & kButtonKindMask;
    if (kind == BS_AUTOCHECKBOX) {
      // The check is changed before the WM_COMMAND below, so the dialog's handler already reads
      // the new state. Any nonzero state toggles to 0.
      SendMessage(c, BM_SETCHECK, SendMessage(c, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
    } else if (kind == BS_AUTORADIOBUTTON) {
      auto [first, last] = GroupAround(controls, static_cast<int>(i));
      for (int k = first; k <= last; ++k) {
        // A group may also hold labels or other buttons; only the auto radio buttons in it are
        // cleared or set.
        if ((StyleOf(controls[k]) & kButtonKindMask) == BS_AUTORADIOBUTTON) {
          SendMessage(controls[k], BM_SETCHECK, controls[k] == c ? 1 : 0, 0);
        }
      }
    }
    PressButton(dlg, static_cast<uint16_t>(GetDlgCtrlID(c)));
    return true;
  }
  return false;
}

bool HandleKeyDown(HWND dlg, MSG* msg) {
  LRESULT code = DialogCodeOf(msg->hwnd, msg);
  // False hands the key back to IsDialogMessage, which then translates and dispatches it to the
  // control as usual.
  if (code & DLGC_WANTALLKEYS) return false;
  // GetKeyState sets the top bit while the key is down, which makes the result negative.
  bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(dlg, GetFocus(), shift);
      if (!IsNull(next)) dialog::FocusControl(dlg, next);
      // Tab is consumed even when there is nowhere to go, so the control does not receive it as
      // input.
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(dlg, GetFocus(), back);
      if (!IsNull(next)) dialog::FocusControl(dlg, next);
      return true;
    }
    case VK_RETURN:
      PressDefault(dlg);
      return true;
    case VK_ESCAPE:
      PressButton(dlg, IDCANCEL);
      return true;
    default: return false;
  }
}

void SetButtonLook(HWND button, uint32_t kind) {
  // The message goes out only when the kind differs, which spares buttons that already look right
  // a redraw.
  if ((StyleOf(button) & kButtonKindMask) != kind) SendMessage(button, BM_SETSTYLE, kind, 1);
}

}  // namespace

namespace dialog {

// With a null control, or one outside the dialog, the focus stays put and only the default-button
// look is brought up to date.
void FocusControl(HWND dlg, HWND control) {
  DialogRecord* rec = RecordOf(dlg);
  if (rec == nullptr) return;
  if (!IsNull(control) && IsChild(dlg, control)) {
    SetFocus(control);
    // SetFocus sends messages whose handlers may destroy the dialog, so the record is looked up
    // again before it is written.
    rec = RecordOf(dlg);
    if (rec == nullptr) return;
    rec->focusSave = control;
    if (DialogCodeOf(control, nullptr) & DLGC_HASSETSEL) {
      // The low word is the start and the high word the end of the selection, so this selects from
      // the first character to the largest possible end.
      SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
  }
  // The focused push button looks like the default one; elsewhere the
  // dialog's default button does.
  HWND focus = IsChild(dlg, control) ? control : HWND{};
  bool focusIsPush = !IsNull(focus) &&
                     (DialogCodeOf(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  uint16_t defId = rec->defId ? rec->defId : static_cast<uint16_t>(IDOK);
  for (HWND c : Controls(dlg)) {
    LRESULT code = DialogCodeOf(c, nullptr);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    // One rule picks the default look: the focused push button if there is one, otherwise the
    // button with defId. Moving the focus from OK to another push button thus takes the look from
    // OK, and moving on to an edit control gives it back.
    bool lookDefault = focusIsPush ? c == focus : GetDlgCtrlID(c) == defId;
    SetButtonLook(c, lookDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  }
}

}  // namespace dialog

HWND GetNextDlgTabItem(HWND dlg, HWND control, bool previous) {
  std::vector<HWND> controls = Controls(dlg);
  int n = static_cast<int>(controls.size());
  if (n == 0) return HWND{};
  int start = IndexOf(controls, control);
  if (start < 0) start = previous ? 0 : n - 1;  // so the first step lands on an end
  for (int step = 1; step <= n; ++step) {
    // The added n keeps the index in range when stepping back: with five controls, start 0 and
    // previous set, -1 becomes 4. The last step returns to the start, so a lone tab stop yields
    // itself; null means no control qualifies.
    int i = ((start + (previous ? -step : step)) % n + n) % n;
    if ((StyleOf(controls[i]) & WS_TABSTOP) && Usable(controls[i])) return controls[i];
  }
  return HWND{};
}

HWND GetNextDlgGroupItem(HWND dlg, HWND control, bool previous) {
  std::vector<HWND> controls = Controls(dlg);
  int index = IndexOf(controls, control);
  if (index < 0) return HWND{};
  auto [first, last] = GroupAround(controls, index);
  int size = last - first + 1;
  for (int step = 1; step <= size; ++step) {
    // The same wrap, but inside the group: in a group at 3 to 5, a forward step from 5 gives
    // offset 0, which is control 3. Arrow keys therefore never leave the group.
    int offset = ((index - first + (previous ? -step : step)) % size + size) % size;
    HWND c = controls[first + offset];
    if (Usable(c)) return c;
  }
  return control;
}

// True means the message has been dealt with, whether consumed as a dialog key or dispatched here,
// so the caller must not dispatch it again. False means it does not belong to this dialog.
bool IsDialogMessage(HWND dlg, MSG* msg) {
  if (msg == nullptr || RecordOf(dlg) == nullptr) return false;
  if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd)) return false;
  HWND focus = GetFocus();
  // Noted before the key is acted on, so the record also follows focus changes that did not go
  // through FocusControl.
  if (IsChild(dlg, focus)) RecordOf(dlg)->focusSave = focus;
  switch (msg->message) {
    case WM_KEYDOWN:
      if (HandleKeyDown(dlg, msg)) return true;
      break;
    case WM_SYSCHAR:
      // No dialog code is asked for here, so Alt+letter works even while an edit control has the
      // focus. Plain letters below are left to controls that want characters.
      if (ActOnMnemonic(dlg, static_cast<char>(msg->wParam))) return true;
      break;
    case WM_CHAR: {
      LRESULT code = DialogCodeOf(msg->hwnd, msg);
      // The comparison keeps space and control characters such as Enter and Tab out of the
      // mnemonic search.
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && msg->wParam > ' ' &&
          ActOnMnemonic(dlg, static_cast<char>(msg->wParam))) {
        return true;
      }
      break;
    }
    default: break;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return true;
}

}  // namespace tessaly
