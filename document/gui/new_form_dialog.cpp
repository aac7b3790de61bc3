/*
 * Runs the modal dialog that picks the page size of a new form. The size is held in pixels in
 * NewForm(), and the two boxes only show it in the chosen unit. Picking a paper row or typing in a
 * box changes the pixels, while changing the unit only rewrites the boxes. OK ends the dialog if
 * the size is acceptable, and RunNewFormDialog then hands it to the caller.
 */
#include "document/gui/new_form_dialog.h"

#include "document/new_form_paper.h"
#include "document/new_form_state.h"
#include "document/process_globals.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/base/show_message.h"
#include "platform/base/state_reset.h"
#include "platform/control/control_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr uint16_t kInvalidPaperSize = 63;  // "Invalid paper size!"
constexpr int kTypedTextLimit = 9;          // characters of a size box read

// The device sizes of the run in progress (read at WM_INITDIALOG), and
// whether the program itself is writing the size boxes, which is not typing.
struct NewDialogRun {
  PaperDevices devices;
  bool showingSize = false;
};
NewDialogRun run;
const StateReset kRunReset{"New form dialog run", ResetStage::WindowParts, [] { run = NewDialogRun{}; }};

void ShowLength(HWND dialog, int id, int32_t pixels) {
  const std::string text =
      FormatPaperLength(pixels, NewForm().newPageUnit, Process().referenceDpi);
  SetDlgItemText(dialog, id, text.c_str());
}

void ShowSize(HWND dialog) {
  // Setting a box's text can send a notification back to this dialog at once. The flag makes
  // SizeBoxNotified ignore it, so the displayed text is not parsed back over the stored pixels.
  run.showingSize = true;
  ShowLength(dialog, IDC_PAPER_WIDTH, NewForm().newPageWidth);
  ShowLength(dialog, IDC_PAPER_HEIGHT, NewForm().newPageHeight);
  run.showingSize = false;
}

// Size of the selected row, the boxes open for typing only in the user row.
void TakeRow(HWND dialog) {
  // Only the state and the enabling of the boxes change here; callers follow with ShowSize to
  // update the text.
  NewFormState& s = NewForm();
  PixelSize size = PaperRowPixels(s.newPaperIndex, Process().referenceDpi, run.devices,
                                  PixelSize{s.newPageWidth, s.newPageHeight});
  s.newPageWidth = size.width;
  s.newPageHeight = size.height;
  const bool typed = s.newPaperIndex == kUserSizeRow;
  EnableWindow(GetDlgItem(dialog, IDC_PAPER_WIDTH), typed);
  EnableWindow(GetDlgItem(dialog, IDC_PAPER_HEIGHT), typed);
}

PixelSize DeviceSize(HDC dc) { return PixelSize{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)}; }

void InitDialog(HWND dialog, LPARAM referenceDevice) {
  // Rows go in by style index, because the list position is later stored as newPaperIndex; a
  // sorted list would break that match.
  for (int row = 0; row < kPaperStyleCount; ++row)
    SendDlgItemMessage(dialog, IDC_PAPER_LIST, LB_ADDSTRING, 0,
                       PointerParam(PaperStyleAt(row)->text));
  SendDlgItemMessage(dialog, IDC_PAPER_LIST, LB_SETCURSEL, WPARAM(NewForm().newPaperIndex), 0);
  // Both device sizes must be set before TakeRow, which passes them on to work out the row's size.
  run.devices.screen = PixelSize{Process().displayWidth, Process().displayHeight};
  run.devices.printer = DeviceSize(static_cast<HDC>(LOWORD(uint32_t(referenceDevice))));
  TakeRow(dialog);
  // The unit is stored as its button's control id, so it can be checked directly.
  CheckRadioButton(dialog, IDC_UNIT_INCH, IDC_UNIT_PIXEL, NewForm().newPageUnit);
  ShowSize(dialog);
}

void Accept(HWND dialog) {
  const NewFormState& s = NewForm();
  // A refused size leaves the dialog open with the entry intact.
  if (!IsAcceptablePageSize(PixelSize{s.newPageWidth, s.newPageHeight})) {
    ShowMessage(dialog, kInvalidPaperSize, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(dialog, 1);
}

void ListNotified(HWND dialog, uint16_t code) {
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  const LRESULT row = SendDlgItemMessage(dialog, IDC_PAPER_LIST, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives a negative value when no row is selected.
  if (row < 0 || row >= kPaperStyleCount) return;
  NewForm().newPaperIndex = static_cast<int16_t>(row);
  TakeRow(dialog);
  ShowSize(dialog);
  // A double click counts as OK, but only after the row's size is stored, since Accept checks the
  // stored size.
  if (code == LBN_DBLCLK) Accept(dialog);
}

// Whatever the box reports, its text while it has the focus is the size.
void SizeBoxNotified(HWND dialog, int id) {
  if (run.showingSize || GetFocus() != GetDlgItem(dialog, id)) return;
  char text[kTypedTextLimit + 1] = {};
  // The size passed includes the NUL, so at most nine characters arrive.
  GetDlgItemText(dialog, id, text, sizeof text);
  const int32_t pixels = TypedLengthPixels(text, NewForm().newPageUnit, Process().referenceDpi);
  (id == IDC_PAPER_WIDTH ? NewForm().newPageWidth : NewForm().newPageHeight) = pixels;
}

void Command(HWND dialog, int id, uint16_t code) {
  switch (id) {
    case IDC_PAPER_LIST: ListNotified(dialog, code); break;
    case IDC_PAPER_WIDTH:
    case IDC_PAPER_HEIGHT: SizeBoxNotified(dialog, id); break;
    case IDC_UNIT_INCH:
    case IDC_UNIT_CM:
    case IDC_UNIT_PIXEL:
      NewForm().newPageUnit = static_cast<uint16_t>(id);
      CheckRadioButton(dialog, IDC_UNIT_INCH, IDC_UNIT_PIXEL, id);
      ShowSize(dialog);
      break;
    case IDOK: Accept(dialog); break;
    // The caller's pageSize stays untouched, though choices already made remain in NewForm().
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
  }
}

}  // namespace

int NEWDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog, lParam); return 1;
    // The control id comes in wParam and the notification code in the high word of lParam.
    case WM_COMMAND: Command(dialog, wParam, HIWORD(uint32_t(lParam))); return 1;
    default: return 0;
  }
}

bool RunNewFormDialog(HWND owner, HDC referenceDevice, SIZE* pageSize) {
  const HINSTANCE instance = GetWindowWord(owner, GWW_HINSTANCE);
  DLGPROC proc = MakeProcInstance(&NEWDLGPROC, instance);
  const int result = DialogBoxParam(instance, IDD_NEW_FORM, owner, proc,
                                    LPARAM(static_cast<uint16_t>(referenceDevice)));
  FreeProcInstance(proc);
  // Anything but 1 counts as no choice: 0 from Cancel, or a failure to open the dialog.
  if (result != 1) return false;
  pageSize->cx = static_cast<int16_t>(NewForm().newPageWidth);
  pageSize->cy = static_cast<int16_t>(NewForm().newPageHeight);
  return true;
}

}  // namespace tessaly
