// The dialog templates of printing and faxing: the modeless "Printing"
// progress (510), the Print dialog with its preview area (511) and Fax Setup
// (523). Positions and sizes are dialog units.
#include "platform/base/dialog_builders.h"
#include "platform/base/resource_registry.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr uint16_t kNoId = 0xFFFF;
constexpr uint16_t kOk = 1;
constexpr uint16_t kCancel = 2;

constexpr uint32_t kModalDialog = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogItemTemplate Label(std::string text, int16_t x, int16_t y, int16_t cx, uint16_t id = kNoId) {
  return DialogLText(std::move(text), id, x, y, cx, 8);
}
// The dialogs check their radio buttons themselves (BS_RADIOBUTTON, not auto).
DialogItemTemplate Radio(std::string text, uint16_t id, int16_t x, int16_t y, int16_t cx, uint32_t extra = 0) {
  return DialogRadioButton(std::move(text), id, x, y, cx, 10, extra | WS_TABSTOP);
}

DialogTemplate Base(std::string caption, int16_t cx, int16_t cy, uint32_t style = kModalDialog) {
  DialogTemplate d;
  d.style = style;
  d.x = 40;
  d.y = 30;
  d.cx = cx;
  d.cy = cy;
  d.caption = std::move(caption);
  d.pointSize = 8;
  d.faceName = "MS Sans Serif";
  return d;
}

DialogTemplate PrintingDialog() {
  DialogTemplate d = Base("Tessaly", 140, 68, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                  WS_VISIBLE);
  d.items = {
      DialogControl("STATIC", "Printing...", kNoId, 10, 8, 120, 8, SS_CENTER),
      DialogControl("STATIC", "Send Data To Printer", kNoId, 10, 20, 120, 8, SS_CENTER),
      DialogControl("STATIC", "0", IDC_PRINT_PERCENT, 40, 32, 30, 8, SS_RIGHT),
      Label("%", 72, 32, 20),
      DialogDefPushButton("&Cancel", kCancel, 50, 46, 40, 14),
  };
  return d;
}

// The left part (x < 114) holds no controls: the dialog paints its preview
// there, the paper box reaching the client's bottom.
DialogTemplate PrintDialog() {
  DialogTemplate d = Base("Print", 262, 148);
  d.items = {
      Label("Left Margin:", 118, 8, 44),
      DialogEditText(IDC_LEFT_MARGIN, 162, 6, 30, 12, ES_AUTOHSCROLL),
      Label("Pixels", 195, 8, 22, IDC_LEFT_MARGIN_UNIT),
      Label("Top Margin:", 118, 24, 44),
      DialogEditText(IDC_TOP_MARGIN, 162, 22, 30, 12, ES_AUTOHSCROLL),
      Label("Pixels", 195, 24, 22, IDC_TOP_MARGIN_UNIT),
      DialogDefPushButton("&OK", kOk, 218, 6, 40, 14),
      DialogPushButton("&Cancel", kCancel, 218, 23, 40, 14),
      DialogGroupBox("Printing Data", kNoId, 118, 40, 140, 44),
      Radio("Print Form + Text", 664, 124, 51, 128, WS_GROUP),
      Radio("Print Form &Only", 665, 124, 61, 128),
      Radio("Print Text Only", 666, 124, 71, 128),
      DialogGroupBox("Printing Options", kNoId, 118, 88, 76, 56),
      Radio("Paper margin", 604, 124, 98, 66, WS_GROUP),
      Radio("Print margin", 605, 124, 108, 66),
      Radio("Horz. center", 606, 124, 118, 66),
      Radio("Vert. center", 607, 124, 128, 66),
      DialogGroupBox("Unit", kNoId, 198, 88, 60, 46),
      Radio("Inch", 600, 204, 98, 48, WS_GROUP),
      Radio("Cm", 601, 204, 108, 48),
      Radio("Pixel", 602, 204, 118, 48),
  };
  return d;
}

// Opens showing everything down to the "&More >>" button; the list of the
// other devices below it appears when that button is pressed.
DialogTemplate FaxSetupDialog() {
  DialogTemplate d = Base("Fax Setup", 207, 165);
  constexpr uint32_t kList = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP;
  d.items = {
      DialogGroupBox("Default Fax", IDC_FAX_LABEL, 6, 4, 140, 24),
      Label("Telvane on Fax/Modem", 12, 15, 128, IDC_FAX_DEFAULT),
      Label("Installed Fax:", 6, 32, 100, IDC_FAX_LABEL),
      DialogListBox(IDC_FAX_LIST, 6, 42, 140, 38, kList),
      DialogPushButton("S&et As Default", IDC_FAX_SET_DEFAULT, 6, 84, 70, 14),
      DialogDefPushButton("OK", kOk, 152, 6, 50, 14),
      DialogPushButton("Cancel", kCancel, 152, 24, 50, 14),
      DialogPushButton("&Setup...", IDC_FAX_SETUP, 152, 42, 50, 14),
      DialogPushButton("&More >>", IDC_FAX_MORE, 152, 84, 50, 14),
      Label("List of Fax and Printers:", 6, 104, 120, IDC_FAX_LABEL),
      DialogListBox(IDC_FAX_OTHERS, 6, 114, 196, 46, kList),
  };
  return d;
}

}  // namespace

void RegisterOutputDialogs() {
  RegisterDialogResource(IDD_PRINTING, PrintingDialog());
  RegisterDialogResource(IDD_PRINT, PrintDialog());
  RegisterDialogResource(IDD_FAX_SETUP, FaxSetupDialog());
}

}  // namespace tessaly
