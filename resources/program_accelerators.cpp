// The accelerator table "IMACTUAL". Every entry is a virtual key with its
// exact modifiers, so Tab (character 9) can never reach Ctrl+I.
#include "platform/base/resource_registry.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

// Virtual-key codes of the platform.
constexpr uint16_t kKeyHome = 0x24;
constexpr uint16_t kKeyLeft = 0x25;
constexpr uint16_t kKeyUp = 0x26;
constexpr uint16_t kKeyRight = 0x27;
constexpr uint16_t kKeyDown = 0x28;
constexpr uint16_t kKeyInsert = 0x2D;
constexpr uint16_t kKeyDelete = 0x2E;
constexpr uint16_t kKeyPadPlus = 0x6B;   // VK_ADD
constexpr uint16_t kKeyPadMinus = 0x6D;  // VK_SUBTRACT
constexpr uint16_t KeyF(int n) { return static_cast<uint16_t>(0x70 + n - 1); }

constexpr uint8_t kPlain = FVIRTKEY;
constexpr uint8_t kCtrl = FVIRTKEY | FCONTROL;
constexpr uint8_t kShift = FVIRTKEY | FSHIFT;
constexpr uint8_t kAlt = FVIRTKEY | FALT;
constexpr uint8_t kCtrlAlt = FVIRTKEY | FCONTROL | FALT;

AccelTemplate AcceleratorTable() {
  return AccelTemplate{{
      {kCtrl, 'N', IDM_NEW},
      {kCtrl, 'O', IDM_OPEN},
      {kPlain, KeyF(1), IDM_HELP_CONTENTS},
      {kPlain, KeyF(3), IDM_SAVE},
      {kPlain, KeyF(2), IDM_SAVE_AS},
      {kPlain, KeyF(4), IDM_PRINTER_SETUP},
      {kPlain, KeyF(5), IDM_PRINT},
      {kAlt, KeyF(4), IDM_EXIT},
      {kCtrl, 'Z', IDM_UNDO},
      {kShift, kKeyDelete, IDM_CUT},
      {kCtrl, 'X', IDM_CUT},
      {kCtrl, kKeyInsert, IDM_COPY},
      {kCtrl, 'C', IDM_COPY},
      {kShift, kKeyInsert, IDM_PASTE},
      {kCtrl, 'V', IDM_PASTE},
      {kCtrl, kKeyDelete, IDM_CLEAR},
      {kCtrl, 'D', IDM_CLEAR},
      {kCtrlAlt, kKeyLeft, IDM_ALIGN_LEFT},
      {kCtrlAlt, kKeyPadMinus, IDM_ALIGN_CENTER},
      {kCtrlAlt, kKeyRight, IDM_ALIGN_RIGHT},
      {kCtrlAlt, kKeyUp, IDM_ALIGN_TOP},
      {kCtrlAlt, kKeyPadPlus, IDM_ALIGN_MIDDLE},
      {kCtrlAlt, kKeyDown, IDM_ALIGN_BOTTOM},
      {kCtrl, 'A', IDM_SELECT_ALL},
      {kCtrl, kKeyPadPlus, IDM_ZOOM_IN},
      {kCtrl, kKeyPadMinus, IDM_ZOOM_OUT},
      {kCtrl, kKeyHome, IDM_FIT_WIDTH},
      {kPlain, KeyF(6), IDM_TOOLBAR},
      {kPlain, KeyF(7), IDM_RULER},
      {kCtrl, 'F', IDM_FONT_SPECS},
      {kCtrl, 'G', IDM_REGULAR},
      {kCtrl, 'B', IDM_BOLD},
      {kCtrl, 'I', IDM_ITALIC},
      {kCtrl, 'U', IDM_UNDERLINE},
      {kCtrl, 'E', IDM_ENLARGE_FONT},
      {kCtrl, 'R', IDM_REDUCE_FONT},
      {kCtrl, 'S', IDM_FIRST_FIELD},
      {kPlain, KeyF(8), IDM_SELECT_FIELD},
      {kPlain, KeyF(9), IDM_SORT_TOP_DOWN},
      // The Field menu shows Ctrl+F9 beside the right-to-left order.
      {kCtrl, KeyF(9), IDM_SORT_RIGHT_TO_LEFT},
  }};
}

}  // namespace

void RegisterProgramAccelerators() { RegisterAcceleratorResource(kAcceleratorName, AcceleratorTable()); }

}  // namespace tessaly
