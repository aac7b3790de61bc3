// The dialog templates: Create New Form (505), About (519), Preference (520)
// and the start-up logo (521). Positions and sizes are dialog units.
#include "platform/base/dialog_builders.h"
#include "platform/base/resource_registry.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr uint16_t kNoId = 0xFFFF;  // unnumbered statics
constexpr uint16_t kOk = 1;
constexpr uint16_t kCancel = 2;

constexpr uint32_t kModalDialog = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogItemTemplate Label(std::string text, int16_t x, int16_t y, int16_t cx, uint16_t id = kNoId) {
  return DialogLText(std::move(text), id, x, y, cx, 8);
}
DialogItemTemplate Edit(uint16_t id, int16_t x, int16_t y, int16_t cx) {
  return DialogEditText(id, x, y, cx, 12, ES_AUTOHSCROLL);
}
// The dialog checks its unit buttons itself (BS_RADIOBUTTON, not auto).
DialogItemTemplate Radio(std::string text, uint16_t id, int16_t x, int16_t y, uint32_t extra = 0) {
  return DialogRadioButton(std::move(text), id, x, y, 40, 10, extra);
}

// Paper style list on the left, size and unit on the right.
DialogTemplate NewFormDialog() {
  DialogTemplate d;
  d.style = kModalDialog;
  d.x = 40;
  d.y = 30;
  d.cx = 190;
  d.cy = 114;
  d.caption = "Create New Form";
  d.pointSize = 8;
  d.faceName = "MS Sans Serif";
  d.items = {
      Label("Paper Style :", 8, 8, 80),
      DialogListBox(400, 8, 18, 80, 90, WS_VSCROLL | WS_TABSTOP),
      Label("Paper Size :", 98, 8, 84),
      Edit(401, 98, 18, 36),
      Label("X", 138, 20, 6),
      Edit(402, 146, 18, 36),
      DialogGroupBox("Paper Unit", kNoId, 98, 38, 84, 46),
      Radio("Inch", 600, 106, 50, WS_GROUP | WS_TABSTOP),
      Radio("Cm", 601, 106, 61),
      Radio("Pixel", 602, 106, 72),
      DialogDefPushButton("&OK", kOk, 98, 92, 40, 14),
      DialogPushButton("&Cancel", kCancel, 142, 92, 40, 14),
  };
  return d;
}

// The About picture is painted at client pixel (3, 60), 97 x 82 pixels: up to
// (67, 95) in these units with a font as small as 6 x 12 base units, so the
// texts beside and below it leave that corner free.
DialogTemplate AboutDialog() {
  DialogTemplate d;
  d.style = kModalDialog;
  d.x = 60;
  d.y = 40;
  d.cx = 191;
  d.cy = 130;
  d.caption = "About Tessaly";
  d.pointSize = 8;
  d.faceName = "MS Sans Serif";
  d.items = {
      DialogIcon(kMainIconName, kNoId, 8, 6),
      Label("Tessaly for Windows", 36, 8, 150),
      Label("Version 2.10", 36, 18, 150),
      Label("(C) The Tessaly developers.", 72, 42, 116),
      Label("All rights reserved.", 72, 54, 116),
      Label("Licensed to its user.", 72, 66, 116),
      DialogControl("STATIC", "", kNoId, 0, 96, 191, 1, SS_BLACKFRAME),
      Label("Width : ", 8, 99, 36),
      Label("w", 44, 99, 40, 201),
      Label("Pixel", 86, 99, 24),
      Label("Height : ", 8, 109, 36),
      Label("h", 44, 109, 40, 202),
      Label("Pixel", 86, 109, 24),
      Label("Memory : ", 8, 119, 36, 119),
      Label("m", 44, 119, 60, 204),
      DialogDefPushButton("&OK", kOk, 143, 108, 40, 14),
  };
  return d;
}

// The default font on the left with the check text and the panes below it;
// the ruler unit and the field sorting order on the right.
DialogTemplate PreferenceDialog() {
  DialogTemplate d;
  d.style = kModalDialog;
  d.x = 50;
  d.y = 40;
  d.cx = 206;
  d.cy = 128;
  d.caption = "Preference";
  d.pointSize = 8;
  d.faceName = "MS Sans Serif";
  d.items = {
      DialogGroupBox("Default font ", kNoId, 8, 6, 110, 50),
      DialogComboBox(669, 14, 18, 98, 80, WS_VSCROLL | WS_TABSTOP),
      Label("Font Size:", 14, 38, 44),
      Edit(670, 60, 36, 30),
      Label("Check Data:", 8, 66, 50),
      Edit(671, 60, 64, 58),
      DialogCheckBox("Show Ruler", 672, 8, 84, 70, 10),
      DialogCheckBox("Show ToolBox", 673, 8, 96, 70, 10),
      DialogGroupBox("Unit", kNoId, 126, 6, 72, 36),
      Radio("Inch", 600, 134, 17, WS_GROUP | WS_TABSTOP),
      Radio("Cm", 601, 134, 28),
      DialogGroupBox("Field Sorting", kNoId, 126, 46, 72, 36),
      DialogRadioButton("Top-down", 674, 134, 57, 60, 10, WS_GROUP | WS_TABSTOP),
      DialogRadioButton("Right-to-left", 675, 134, 68, 60, 10),
      DialogDefPushButton("&OK", kOk, 100, 108, 46, 14),
      DialogPushButton("&Cancel", kCancel, 152, 108, 46, 14),
  };
  return d;
}

// The logo dialog resizes itself around its picture; it has no controls.
DialogTemplate LogoDialog() {
  DialogTemplate d;
  d.style = WS_POPUP | WS_BORDER;
  d.cx = 160;
  d.cy = 160;
  return d;
}

}  // namespace

void RegisterProgramDialogs() {
  RegisterDialogResource(IDD_NEW_FORM, NewFormDialog());
  RegisterDialogResource(IDD_ABOUT, AboutDialog());
  RegisterDialogResource(IDD_PREFERENCE, PreferenceDialog());
  RegisterDialogResource(IDD_LOGO, LogoDialog());
  RegisterOutputDialogs();
  RegisterCharacterDialogs();
  RegisterEditDialogs();
}

}  // namespace tessaly
