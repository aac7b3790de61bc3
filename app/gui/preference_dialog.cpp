/*
 * Shows the stored preferences in a dialog and, on OK, stores and applies what the controls then
 * hold. InitDialog fills the controls from the settings; clicks only change the controls, so
 * nothing outside the dialog moves before Accept. Accept gathers one PreferenceSettings from the
 * controls and passes it to the Apply functions, which compare it with the shell, process and
 * program state so that panes, sort order and rulers are touched only where the choice differs.
 */
#include "app/gui/preference_dialog.h"

#include <cstring>
#include <string>

#include "app/app_globals.h"
#include "app/gui/main_window.h"
#include "app/gui/modal_dialog.h"
#include "app/gui/shell_state.h"
#include "app/preference_settings.h"
#include "document/current_attributes.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "panes/gui/rulers.h"
#include "platform/base/control_messages.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/dialog/dialog.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/settings_keys.h"
#include "tools/font_list.h"

namespace tessaly {
namespace {

constexpr int kFaceBytes = kSettingTextBytes;

void Check(uint16_t item, bool checked) {
  CheckMenuItem(Shell().menu, item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }

// A negative selected index leaves the list with nothing chosen, which SelectedFace later reports
// as an empty face.
void FillFaces(HWND dialog, const std::string& face) {
  const ListChoices faces = FaceListChoices(face);
  for (const std::string& name : faces.items)
    SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_ADDSTRING, 0, PointerParam(name.c_str()));
  if (faces.selected >= 0) SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_SETCURSEL, WPARAM(faces.selected), 0);
}

void InitDialog(HWND dialog) {
  const PreferenceSettings s = ReadPreferenceSettings();
  CheckDlgButton(dialog, IDC_PREF_SHOW_TOOLBOX, s.toolbox ? 1 : 0);
  CheckDlgButton(dialog, IDC_PREF_SHOW_RULER, s.rulers ? 1 : 0);
  CheckRadioButton(dialog, IDC_PREF_INCH, IDC_PREF_CM, s.unitCm ? IDC_PREF_CM : IDC_PREF_INCH);
  CheckRadioButton(dialog, IDC_PREF_TOP_DOWN, IDC_PREF_RIGHT_TO_LEFT,
                   s.sortRightToLeft ? IDC_PREF_RIGHT_TO_LEFT : IDC_PREF_TOP_DOWN);
  FillFaces(dialog, s.face);
  // One less than the buffer size, leaving room for the closing NUL when ChosenSettings reads the
  // text back.
  SendDlgItemMessage(dialog, IDC_PREF_CHECK_TEXT, EM_LIMITTEXT, kSettingTextBytes - 1, 0);
  SetDlgItemText(dialog, IDC_PREF_CHECK_TEXT, s.checkChars.c_str());
  SetDlgItemInt(dialog, IDC_PREF_SIZE, s.pointSize, false);
}

// The face of the selected entry; empty when none is selected (an empty
// font list).
std::string SelectedFace(HWND dialog) {
  const LRESULT index = SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_GETCURSEL, 0, 0);
  if (index < 0) return std::string();
  char face[kFaceBytes] = {};
  // CB_GETLBTEXT takes no buffer size, so the length is asked for first; a name that would not fit
  // with its NUL is treated as no face.
  const LRESULT length = SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_GETLBTEXTLEN, WPARAM(index), 0);
  if (length < 0 || length >= kFaceBytes) return std::string();
  SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_GETLBTEXT, WPARAM(index), PointerParam(face, sizeof face));
  return face;
}

PreferenceSettings ChosenSettings(HWND dialog) {
  PreferenceSettings s;
  s.toolbox = Checked(dialog, IDC_PREF_SHOW_TOOLBOX);
  s.rulers = Checked(dialog, IDC_PREF_SHOW_RULER);
  // Each radio pair is read from one button: whatever is not Inch is centimetres, and whatever is
  // not top-down is right-to-left.
  s.unitCm = !Checked(dialog, IDC_PREF_INCH);
  s.sortRightToLeft = !Checked(dialog, IDC_PREF_TOP_DOWN);
  s.face = SelectedFace(dialog);
  char check[kSettingTextBytes] = {};
  GetDlgItemText(dialog, IDC_PREF_CHECK_TEXT, check, sizeof check);
  s.checkChars = SettingText(check);
  bool translated = false;
  // Text that is not a number reads as 0 and goes on as such; ApplyFont passes the size through
  // CorrectedPointSize before using it.
  s.pointSize = GetDlgItemInt(dialog, IDC_PREF_SIZE, &translated, false);
  return s;
}

// The toolbox and the rulers made or removed; true when the layout changed.
bool ApplyPanes(const PreferenceSettings& s) {
  const ShellState& shell = Shell();
  // Worked out before the Show calls, because shell refers to the live state and those calls
  // change the shown flags.
  const bool changed = s.toolbox != shell.toolboxShown || s.rulers != shell.rulersShown;
  Check(IDM_TOOLBAR, s.toolbox);
  Check(IDM_RULER, s.rulers);
  if (s.toolbox != shell.toolboxShown) ShowToolbox(s.toolbox);
  if (s.rulers != shell.rulersShown) ShowRulers(s.rulers);
  return changed;
}

// Stores the mode and moves the menu checks in every case, but sorts again only when the mode
// changed and a live field exists. orderDirty is set before the command goes out, and SendMessage
// returns only after the sort command has been handled.
void ApplySortMode(bool rightToLeft) {
  const uint8_t mode = rightToLeft ? kSortModeRightToLeft : kSortModeTopDown;
  const uint16_t command = rightToLeft ? IDM_SORT_RIGHT_TO_LEFT : IDM_SORT_TOP_DOWN;
  const bool changed = Process().fieldSortMode != mode;
  Process().fieldSortMode = mode;
  Check(IDM_SORT_TOP_DOWN, !rightToLeft);
  Check(IDM_SORT_RIGHT_TO_LEFT, rightToLeft);
  if (changed && Doc().fieldTable && FirstLiveField() >= 0) {
    Doc().orderDirty = true;
    SendMessage(App().mainWindow, WM_COMMAND, command, 0);
  }
}

void ApplyUnit(bool cm) {
  const uint16_t unit = cm ? IDM_UNIT_CM : IDM_UNIT_INCH;
  // rulerUnit holds the command id itself, so it compares directly with the menu command; an
  // unchanged unit costs no repaint.
  if (App().rulerUnit == unit) return;
  App().rulerUnit = unit;
  RepaintRulers(kRepaintAllRulers);
}

void ApplyFont(const PreferenceSettings& s) {
  CurrentAttributes& attrs = CurrentAttrs();
  // With no face selected the earlier default stays.
  if (!s.face.empty()) attrs.defaultFace = SettingText(s.face);
  const int32_t size = CorrectedPointSize(s.pointSize);
  // Points become device pixels at 72 points to the inch, rounded down: 10 points at 300 dpi give
  // 3000 / 72 = 41.
  attrs.defaultFontHeight = static_cast<int16_t>(size * Process().referenceDpi / 72);
}

void Accept(HWND dialog) {
  const PreferenceSettings s = ChosenSettings(dialog);
  WritePreferenceSettings(s);
  // Both panes are switched before the single re-layout, so the window is laid out once even when
  // both change.
  if (ApplyPanes(s)) RelayOutMainWindow();
  ApplySortMode(s.sortRightToLeft);
  ApplyUnit(s.unitCm);
  ApplyFont(s);
  // Clearing the whole buffer and copying at most one byte less than its size keeps the text
  // NUL-terminated.
  std::memset(App().checkChars, 0, sizeof App().checkChars);
  std::strncpy(App().checkChars, s.checkChars.c_str(), sizeof App().checkChars - 1);
  EndDialog(dialog, 1);
}

void Toggle(HWND dialog, int id) { CheckDlgButton(dialog, id, Checked(dialog, id) ? 0 : 1); }

void Command(HWND dialog, int id, uint16_t code) {
  if (code != BN_CLICKED) return;  // the boxes' and the list's notices change nothing
  switch (id) {
    case IDC_PREF_SHOW_RULER:
    case IDC_PREF_SHOW_TOOLBOX: Toggle(dialog, id); break;
    case IDC_PREF_INCH:
    case IDC_PREF_CM: CheckRadioButton(dialog, IDC_PREF_INCH, IDC_PREF_CM, id); break;
    case IDC_PREF_TOP_DOWN:
    case IDC_PREF_RIGHT_TO_LEFT: CheckRadioButton(dialog, IDC_PREF_TOP_DOWN, IDC_PREF_RIGHT_TO_LEFT, id); break;
    case IDOK: Accept(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
  }
}

}  // namespace

int PREFPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return 1;
    // The control id comes in wParam and the notice code in the high word of lParam; code that
    // sends this message must pack it the same way.
    case WM_COMMAND: Command(dialog, int(wParam), HIWORD(uint32_t(lParam))); return 1;
    default: return 0;
  }
}

int RunPreferenceDialog() {
  return RunModalDialog(App().mainWindow, Shell().instance, IDD_PREFERENCE, &PREFPROC);
}

}  // namespace tessaly
