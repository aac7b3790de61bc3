// The accelerator table "IMACTUAL". Every entry is a virtual key with its
// exact modifiers, so Tab (character 9) can never reach Ctrl+I.
#include "platform/base/resource_registry.h"
#include "platform/base/virtual_keys.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr uint8_t kPlain = FVIRTKEY;
constexpr uint8_t kCtrl = FVIRTKEY | FCONTROL;
constexpr uint8_t kShift = FVIRTKEY | FSHIFT;
constexpr uint8_t kAlt = FVIRTKEY | FALT;
constexpr uint8_t kCtrlAlt = FVIRTKEY | FCONTROL | FALT;
constexpr uint8_t kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

AccelTemplate AcceleratorTable() {
  return AccelTemplate{{
      {kCtrl, 'N', IDM_NEW},
      {kCtrl, 'O', IDM_OPEN},
      {kPlain, VK_F1, IDM_HELP_CONTENTS},
      {kPlain, VK_F3, IDM_SAVE},
      {kPlain, VK_F2, IDM_SAVE_AS},
      {kPlain, VK_F4, IDM_PRINTER_SETUP},
      {kPlain, VK_F5, IDM_PRINT},
      {kAlt, VK_F4, IDM_EXIT},
      {kCtrl, 'Z', IDM_UNDO},
      {kShift, VK_DELETE, IDM_CUT},
      {kCtrl, 'X', IDM_CUT},
      {kCtrl, VK_INSERT, IDM_COPY},
      {kCtrl, 'C', IDM_COPY},
      {kShift, VK_INSERT, IDM_PASTE},
      {kCtrl, 'V', IDM_PASTE},
      {kCtrl, VK_DELETE, IDM_CLEAR},
      {kCtrl, 'D', IDM_CLEAR},
      {kCtrlAlt, VK_LEFT, IDM_ALIGN_LEFT},
      {kCtrlAlt, VK_SUBTRACT, IDM_ALIGN_CENTER},
      {kCtrlAlt, VK_RIGHT, IDM_ALIGN_RIGHT},
      {kCtrlAlt, VK_UP, IDM_ALIGN_TOP},
      {kCtrlAlt, VK_ADD, IDM_ALIGN_MIDDLE},
      {kCtrlAlt, VK_DOWN, IDM_ALIGN_BOTTOM},
      {kCtrl, 'A', IDM_SELECT_ALL},
      {kCtrl, VK_ADD, IDM_ZOOM_IN},
      {kCtrl, VK_SUBTRACT, IDM_ZOOM_OUT},
      // Keyboards without a keypad zoom with the main keyboard's keys:
      // Ctrl+= (also typed as Ctrl+Shift+= for "+") and Ctrl+-.
      {kCtrl, VK_OEM_PLUS, IDM_ZOOM_IN},
      {kCtrlShift, VK_OEM_PLUS, IDM_ZOOM_IN},
      {kCtrl, VK_OEM_MINUS, IDM_ZOOM_OUT},
      {kCtrl, VK_HOME, IDM_FIT_WIDTH},
      {kPlain, VK_F6, IDM_TOOLBAR},
      {kPlain, VK_F7, IDM_RULER},
      {kCtrl, 'F', IDM_FONT_SPECS},
      {kCtrl, 'G', IDM_REGULAR},
      {kCtrl, 'B', IDM_BOLD},
      {kCtrl, 'I', IDM_ITALIC},
      {kCtrl, 'U', IDM_UNDERLINE},
      {kCtrl, 'E', IDM_ENLARGE_FONT},
      {kCtrl, 'R', IDM_REDUCE_FONT},
      {kCtrl, 'S', IDM_FIRST_FIELD},
      {kPlain, VK_F8, IDM_SELECT_FIELD},
      {kPlain, VK_F9, IDM_SORT_TOP_DOWN},
      // The Field menu shows Ctrl+F9 beside the right-to-left order.
      {kCtrl, VK_F9, IDM_SORT_RIGHT_TO_LEFT},
  }};
}

}  // namespace

void RegisterProgramAccelerators() { RegisterAcceleratorResource(kAcceleratorName, AcceleratorTable()); }

}  // namespace tessaly
