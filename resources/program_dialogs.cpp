// The dialog templates: Create New Form (505), About (519) and the start-up
// logo (521). Positions and sizes are dialog units.
#include "platform/base/resource_registry.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

// Window and control style bits of the platform.
constexpr uint32_t kPopup = 0x80000000;      // WS_POPUP
constexpr uint32_t kVisible = 0x10000000;    // WS_VISIBLE
constexpr uint32_t kCaption = 0x00C00000;    // WS_CAPTION
constexpr uint32_t kBorder = 0x00800000;     // WS_BORDER
constexpr uint32_t kVScroll = 0x00200000;    // WS_VSCROLL
constexpr uint32_t kSysMenu = 0x00080000;    // WS_SYSMENU
constexpr uint32_t kGroup = 0x00020000;      // WS_GROUP
constexpr uint32_t kTabStop = 0x00010000;    // WS_TABSTOP
constexpr uint32_t kPushButton = 0x00;       // BS_PUSHBUTTON
constexpr uint32_t kDefPushButton = 0x01;    // BS_DEFPUSHBUTTON
constexpr uint32_t kRadioButton = 0x04;      // BS_RADIOBUTTON: the dialog checks it
constexpr uint32_t kGroupBox = 0x07;         // BS_GROUPBOX
constexpr uint32_t kLeftText = 0x00;         // SS_LEFT
constexpr uint32_t kIcon = 0x03;             // SS_ICON
constexpr uint32_t kBlackFrame = 0x07;       // SS_BLACKFRAME
constexpr uint32_t kEditLeft = 0x00;         // ES_LEFT
constexpr uint32_t kEditAutoScroll = 0x80;   // ES_AUTOHSCROLL
constexpr uint32_t kListNotify = 0x01;       // LBS_NOTIFY

constexpr uint16_t kNoId = 0xFFFF;
constexpr uint16_t kOk = 1;
constexpr uint16_t kCancel = 2;

constexpr uint32_t kModalDialog = DS_MODALFRAME | DS_SETFONT | kPopup | kCaption | kSysMenu;

DialogItemTemplate Item(const char* className, std::string text, uint16_t id, int16_t x,
                        int16_t y, int16_t cx, int16_t cy, uint32_t style) {
  return DialogItemTemplate{className, std::move(text), id, x, y, cx, cy, style | kVisible};
}
DialogItemTemplate Label(std::string text, int16_t x, int16_t y, int16_t cx, uint16_t id = kNoId) {
  return Item("STATIC", std::move(text), id, x, y, cx, 8, kLeftText | kGroup);
}
DialogItemTemplate Button(std::string text, uint16_t id, int16_t x, int16_t y, bool isDefault) {
  return Item("BUTTON", std::move(text), id, x, y, 40, 14,
              (isDefault ? kDefPushButton : kPushButton) | kTabStop);
}
DialogItemTemplate Edit(uint16_t id, int16_t x, int16_t y, int16_t cx) {
  return Item("EDIT", "", id, x, y, cx, 12, kEditLeft | kEditAutoScroll | kBorder | kTabStop);
}
DialogItemTemplate Radio(std::string text, uint16_t id, int16_t x, int16_t y, uint32_t extra = 0) {
  return Item("BUTTON", std::move(text), id, x, y, 40, 10, kRadioButton | extra);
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
      Item("LISTBOX", "", 400, 8, 18, 80, 90, kListNotify | kBorder | kVScroll | kTabStop),
      Label("Paper Size :", 98, 8, 84),
      Edit(401, 98, 18, 36),
      Label("X", 138, 20, 6),
      Edit(402, 146, 18, 36),
      Item("BUTTON", "Paper Unit", kNoId, 98, 38, 84, 46, kGroupBox),
      Radio("Inch", 600, 106, 50, kGroup | kTabStop),
      Radio("Cm", 601, 106, 61),
      Radio("Pixel", 602, 106, 72),
      Button("&OK", kOk, 98, 92, true),
      Button("&Cancel", kCancel, 142, 92, false),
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
      Item("STATIC", kMainIconName, kNoId, 8, 6, 0, 0, kIcon),
      Label("Tessaly for Windows", 36, 8, 150),
      Label("Version 2.10", 36, 18, 150),
      Label("(C) The Tessaly developers.", 72, 42, 116),
      Label("All rights reserved.", 72, 54, 116),
      Label("Licensed to its user.", 72, 66, 116),
      Item("STATIC", "", kNoId, 0, 96, 191, 1, kBlackFrame),
      Label("Width : ", 8, 99, 36),
      Label("w", 44, 99, 40, 201),
      Label("Pixel", 86, 99, 24),
      Label("Height : ", 8, 109, 36),
      Label("h", 44, 109, 40, 202),
      Label("Pixel", 86, 109, 24),
      Label("Memory : ", 8, 119, 36, 119),
      Label("m", 44, 119, 60, 204),
      Button("&OK", kOk, 143, 108, true),
  };
  return d;
}

// The logo dialog resizes itself around its picture; it has no controls.
DialogTemplate LogoDialog() {
  DialogTemplate d;
  d.style = kPopup | kBorder;
  d.cx = 160;
  d.cy = 160;
  return d;
}

}  // namespace

void RegisterProgramDialogs() {
  RegisterDialogResource(IDD_NEW_FORM, NewFormDialog());
  RegisterDialogResource(IDD_ABOUT, AboutDialog());
  RegisterDialogResource(IDD_LOGO, LogoDialog());
}

}  // namespace tessaly
