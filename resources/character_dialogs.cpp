// The spacing dialog (500), shared by the character and the line spacing:
// its caption and label are set when it opens. Dialog units.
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

DialogTemplate SpacingDialog() {
  DialogTemplate d;
  d.style = kModalDialog;
  d.x = 60;
  d.y = 40;
  d.cx = 150;
  d.cy = 52;
  d.caption = "Spacing";
  d.pointSize = 8;
  d.faceName = "MS Sans Serif";
  d.items = {
      DialogLText("Space:", IDC_SPACING_LABEL, 8, 10, 48, 8),
      DialogEditText(IDC_SPACING_VALUE, 58, 8, 40, 12, ES_AUTOHSCROLL),
      DialogLText("pixels", kNoId, 102, 10, 40, 8),
      DialogDefPushButton("&OK", kOk, 20, 30, 50, 14),
      DialogPushButton("&Cancel", kCancel, 80, 30, 50, 14),
  };
  return d;
}

}  // namespace

void RegisterCharacterDialogs() { RegisterDialogResource(IDD_SPACING, SpacingDialog()); }

}  // namespace tessaly
