// The control helpers of dialog.h.
#include <cstdio>

#include "platform/control/control_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

namespace tessaly {

bool SetDlgItemText(HWND dlg, int id, const char* text) {
  HWND control = GetDlgItem(dlg, id);
  if (IsNull(control)) return false;
  // A null text reaches the control as an empty string, so it clears the control.
  SetWindowText(control, text != nullptr ? text : "");
  return true;
}

int GetDlgItemText(HWND dlg, int id, char* buffer, int size) {
  HWND control = GetDlgItem(dlg, id);
  if (IsNull(control)) {
    // With no control the buffer still becomes an empty string, so callers can read it without
    // testing the result.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(control, buffer, size);
}

bool SetDlgItemInt(HWND dlg, int id, UINT value, bool isSigned) {
  // Room for the longest signed text, "-32768", and its terminator.
  char text[8];
  if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int16_t>(value));
  else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  return SetDlgItemText(dlg, id, text);
}

UINT GetDlgItemInt(HWND dlg, int id, bool* translated, bool isSigned) {
  // Cleared first so that each early return below reports failure; it is what tells a real 0 from
  // no number.
  if (translated != nullptr) *translated = false;
  char text[64];
  if (GetDlgItemText(dlg, id, text, sizeof text) <= 0) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  int32_t value = 0;
  // Stops at the first character that is not a digit, so "12ab" yields 12 and counts as
  // translated.
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Tested after each digit, so value never passes 655359 and cannot overflow: "70000" is given
    // up at its fifth digit.
    if (value > 65535) return 0;
  }
  if (negative) value = -value;
  // The sign narrows the range: "-40000" passes the loop as 40000 and fails here.
  if (isSigned && (value < -32768 || value > 32767)) return 0;
  if (translated != nullptr) *translated = true;
  return static_cast<UINT>(value);
}

bool CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND button = GetDlgItem(dlg, id);
  if (IsNull(button)) return false;
  SendMessage(button, BM_SETCHECK, check, 0);
  return true;
}

bool CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id) {
    HWND button = GetDlgItem(dlg, id);
    // Ids without a control are skipped, so gaps between first and last do no harm; a check
    // outside the range clears them all.
    if (!IsNull(button)) SendMessage(button, BM_SETCHECK, id == check ? 1 : 0, 0);
  }
  return true;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND button = GetDlgItem(dlg, id);
  if (IsNull(button)) return 0;
  return static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dlg, id);
  return IsNull(control) ? 0 : SendMessage(control, message, wParam, lParam);
}

}  // namespace tessaly
