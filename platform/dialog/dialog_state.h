// The dialog manager's records of live dialogs. Internal to platform/dialog.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/resource_key.h"
#include "platform/dialog/dialog.h"

namespace tessaly::dialog {

struct DialogRecord {
  HWND hwnd{};
  DLGPROC proc = nullptr;
  bool modal = false;
  bool ended = false;
  int result = 0;
  HFONT font{};          // made for DS_SETFONT; deleted with the dialog
  int baseX = 8;         // base units, pixels
  int baseY = 16;
  uint16_t defId = 0;    // 0: none set (Enter means IDOK)
  HWND focusSave{};      // the control to refocus when the dialog gets the focus
  bool noIdleMessage = false;
};

struct DialogState {
  std::map<uint16_t, DialogRecord> dialogs;  // by window
  DialogBoxHook hook;
};

DialogState& State();
DialogRecord* RecordOf(HWND dialog);

// Moves the focus to a control as the dialog manager does: edit text is
// selected, and the default-button look follows push buttons.
void FocusControl(HWND dialog, HWND control);

}  // namespace tessaly::dialog
