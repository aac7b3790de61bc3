/*
 * Runs the fax setup dialog and the fax command on a device list that each command builds at its
 * start and frees before it returns. The dialog works with display lines instead of entries: its
 * lists and its default text hold "device on port", which is split and looked up again when an
 * entry is needed. Accepting stores the choice in the profile and in the list's defaultFax, which
 * FaxCommand reads next. The page then goes through the shared print code, with the process-wide
 * resolution and the print offsets replaced until it is done.
 */
#include "output/gui/fax_commands.h"

#include <string>

#include "app/app_globals.h"
#include "document/process_globals.h"
#include "output/device_list.h"
#include "output/gui/print_job.h"
#include "output/gui/print_page.h"
#include "output/gui/printer_setup.h"
#include "output/print_settings.h"
#include "output/printer_state.h"
#include "platform/base/control_messages.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/base/profile.h"
#include "platform/base/show_message.h"
#include "platform/base/window_indices.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/print/print_escapes.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tessaly {
namespace {

constexpr uint16_t kNoDefaultFax = 70;      // "No Default Fax"
constexpr uint16_t kCannotCreateDc = 19;    // "Can not create printer DC!"
constexpr int kDialogCancelled = 2;
constexpr int kBelowButton = 5;             // the dialog ends this far below its last control shown
constexpr int kDialogShift = 30;

std::string ControlText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The selected line of a list box, or "" without a selection.
std::string SelectedText(HWND dialog, int list) {
  const LRESULT index = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
  if (index < 0) return "";
  char text[256] = {};
  SendDlgItemMessage(dialog, list, LB_GETTEXT, WPARAM(index), PointerParam(text, sizeof text));
  return text;
}

// The fax list goes first. ListNotified clears the selection of one list when the other gets the
// focus, so the two do not compete.
std::string SelectedDevice(HWND dialog) {
  std::string text = SelectedText(dialog, IDC_FAX_LIST);
  if (text.empty()) text = SelectedText(dialog, IDC_FAX_OTHERS);
  return text;
}

// Makes the dialog end kBelowButton pixels below control `id`, keeping its
// position and width.
void EndBelow(HWND dialog, int id) {
  RECT window, control;
  GetWindowRect(dialog, &window);
  GetWindowRect(GetDlgItem(dialog, id), &control);
  // Both rectangles are in screen coordinates, so the difference includes the caption. With the
  // top at 100, the control's bottom at 300 and a frame of 4 the height is 200 + 4 + 5 = 209.
  const int height = control.bottom - window.top + GetSystemMetrics(SM_CYDLGFRAME) + kBelowButton;
  MoveWindow(dialog, window.left, window.top, window.right - window.left, height, true);
}

void InitDialog(HWND dialog) {
  RECT window;
  GetWindowRect(dialog, &window);
  const int width = window.right - window.left;
  const int fullHeight = window.bottom - window.top;
  // Centred across and a third of the free height down, then shifted. A width of 339 on a 640
  // pixel screen gives (640 - 340) / 2 + 30 = 180.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - (width + 1)) / 2 + kDialogShift;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - (fullHeight + 1)) / 3 + kDialogShift;
  MoveWindow(dialog, x, y, width, fullHeight, false);
  // The position was worked out from the full height before the dialog is shortened, so it still
  // suits the dialog after ShowMore lengthens it downwards.
  EndBelow(dialog, IDC_FAX_MORE);

  const DeviceList& list = Devices();
  for (const DeviceEntry& entry : list.entries) {
    const std::string text = DeviceDisplayText(entry);
    SendDlgItemMessage(dialog, entry.fax ? IDC_FAX_LIST : IDC_FAX_OTHERS, LB_ADDSTRING, 0, PointerParam(text.c_str()));
  }
  if (list.defaultFax >= 0) {
    SetDlgItemText(dialog, IDC_FAX_DEFAULT, DeviceDisplayText(list.entries[size_t(list.defaultFax)]).c_str());
  } else {
    SetDlgItemText(dialog, IDC_FAX_DEFAULT, StringText(kNoDefaultFax));
    // Without a default there is nothing to accept or set up. SetAsDefault enables OK again, and a
    // selection in a list enables the setup button.
    EnableWindow(GetDlgItem(dialog, IDOK), false);
    EnableWindow(GetDlgItem(dialog, IDC_FAX_SETUP), false);
  }
  EnableWindow(GetDlgItem(dialog, IDC_FAX_SET_DEFAULT), false);
  // Disabled until ShowMore uncovers it, so the keyboard cannot reach a list outside the shortened
  // dialog.
  EnableWindow(GetDlgItem(dialog, IDC_FAX_OTHERS), false);
}

// Changes only the text on show. Accept reads that text back and stores it, so cancelling keeps
// the old default.
void SetAsDefault(HWND dialog) {
  const std::string text = SelectedDevice(dialog);
  if (text.empty()) return;
  SetDlgItemText(dialog, IDC_FAX_DEFAULT, text.c_str());
  EnableWindow(GetDlgItem(dialog, IDOK), true);
}

void ListNotified(HWND dialog, int list, uint16_t code) {
  switch (code) {
    case LBN_SELCHANGE: {
      const bool chosen = SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0) > 0 &&
                          SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0) >= 0;
      EnableWindow(GetDlgItem(dialog, IDC_FAX_SET_DEFAULT), chosen);
      EnableWindow(GetDlgItem(dialog, IDC_FAX_SETUP), chosen);
      break;
    }
    case LBN_SETFOCUS:
      // Index -1 removes the selection in the other list; otherwise SelectedDevice could return a
      // stale line from it.
      SendDlgItemMessage(dialog, list == IDC_FAX_LIST ? IDC_FAX_OTHERS : IDC_FAX_LIST, LB_SETCURSEL, WPARAM(-1), 0);
      break;
    case LBN_DBLCLK: SetAsDefault(dialog); break;
    default: break;
  }
}

void ShowMore(HWND dialog) {
  EndBelow(dialog, IDC_FAX_OTHERS);
  EnableWindow(GetDlgItem(dialog, IDC_FAX_OTHERS), true);
  EnableWindow(GetDlgItem(dialog, IDC_FAX_MORE), false);
}

void SetupDevice(HWND dialog) {
  std::string text = SelectedDevice(dialog);
  // Without a selection the device shown as default is set up. A text without the join, such as
  // the notice that there is no default, ends at the split below.
  if (text.empty()) text = ControlText(dialog, IDC_FAX_DEFAULT);
  const auto split = SplitDisplayText(text);
  if (!split) return;
  const int index = FindDevice(split->device, split->port);
  if (index < 0) return;
  const DeviceEntry& entry = Devices().entries[size_t(index)];
  ConfigureDevice(dialog, entry.name.c_str(), entry.driver.c_str(), entry.port.c_str(), true);
}

void Accept(HWND dialog) {
  const auto split = SplitDisplayText(ControlText(dialog, IDC_FAX_DEFAULT));
  if (!split) return;
  WriteProfileString(kProgramSection, kFaxDeviceKey, split->device.c_str());
  WriteProfileString(kProgramSection, kFaxPortKey, split->port.c_str());
  const int index = FindDevice(split->device, split->port);
  // FaxCommand goes on with this list after the dialog without building it again, so the new
  // default has to be set here as well as in the profile.
  if (index >= 0) Devices().defaultFax = index;
  EndDialog(dialog, 1);
}

void Command(HWND dialog, int id, uint16_t code) {
  switch (id) {
    case IDOK: Accept(dialog); break;
    case IDCANCEL: EndDialog(dialog, kDialogCancelled); break;
    case IDC_FAX_LIST:
    case IDC_FAX_OTHERS: ListNotified(dialog, id, code); break;
    case IDC_FAX_SET_DEFAULT: SetAsDefault(dialog); break;
    case IDC_FAX_MORE: ShowMore(dialog); break;
    case IDC_FAX_SETUP: SetupDevice(dialog); break;
    default: break;
  }
}

int RunFaxSetupDialog(HWND owner) {
  const HINSTANCE instance = owner != HWND{} ? GetWindowWord(owner, GWW_HINSTANCE) : 0;
  DLGPROC proc = MakeProcInstance(&FAXSETUPDLGPROC, instance);
  const int result = DialogBox(instance, IDD_FAX_SETUP, owner, proc);
  // DialogBox returns only when the dialog has closed, so the procedure instance is no longer in
  // use here.
  FreeProcInstance(proc);
  return result;
}

// The page on the fax device: its resolution for all scaling, its corner
// at the device's printing offset; the Print settings are as before after.
void SendFax(HDC dc) {
  // Starts at zero, which stays in force if the device does not fill in an offset.
  POINT offset{};
  Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
  PrintSettings& settings = CurrentPrintSettings();
  // These values are shared with the rest of the program, so they are saved before the change and
  // put back whatever the outcome.
  const int16_t savedDpi = Process().referenceDpi;
  const int16_t savedX = settings.printOffsetX;
  const int16_t savedY = settings.printOffsetY;
  Process().referenceDpi = static_cast<int16_t>(GetDeviceCaps(dc, LOGPIXELSX));
  Printer().mergeCopyPrinter = false;
  settings.printOffsetX = offset.x;
  settings.printOffsetY = offset.y;
  const PrintOutcome outcome = PrintPage(dc, PrintMode::FormAndText);
  Process().referenceDpi = savedDpi;
  settings.printOffsetX = savedX;
  settings.printOffsetY = savedY;
  // Comes after the restore because a message box dispatches messages while it is open, and other
  // windows should then find the usual settings.
  if (outcome == PrintOutcome::Failed) ShowPrintFailure();
}

}  // namespace

int FAXSETUPDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return 1;
    // The control's id is in wParam and the notification code in the high word of lParam.
    case WM_COMMAND: Command(dialog, wParam, HIWORD(uint32_t(lParam))); return 1;
    default: return 0;
  }
}

void FaxSetupCommand() {
  BuildDeviceList();
  RunFaxSetupDialog(App().mainWindow);
  FreeDeviceList();
}

void FaxCommand(HWND formView) {
  BuildDeviceList();
  if (Devices().defaultFax < 0) {
    const int result = RunFaxSetupDialog(App().mainWindow);
    // OK alone is not enough: Accept leaves defaultFax at -1 when the accepted text matches no
    // entry, and the index is used below.
    if (result == kDialogCancelled || Devices().defaultFax < 0) {
      FreeDeviceList();
      return;
    }
  }
  // A copy, so the names passed on below do not depend on the shared list staying unchanged.
  const DeviceEntry entry = Devices().entries[size_t(Devices().defaultFax)];
  const HDC dc = CreateDC(entry.driver.c_str(), entry.name.c_str(), entry.port.c_str(), nullptr);
  ConfigureDevice(App().mainWindow, entry.name.c_str(), entry.driver.c_str(), entry.port.c_str(), false);
  if (!IsNull(dc)) {
    if (formView != HWND{} && IsWindowVisible(formView)) UpdateWindow(formView);
    if (BeginPrintJob(dc)) {
      SendFax(dc);
    } else {
      ShowMessage(kCannotCreateDc, nullptr, MB_ICONSTOP);
      // No job has taken over the context on this path, so it is deleted here; after SendFax it is
      // not touched again.
      DeleteDC(dc);
    }
  }
  FreeDeviceList();
}

}  // namespace tessaly
