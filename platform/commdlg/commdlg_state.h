// What the common dialogs keep between calls: why the last one failed and
// the hooks a test driver installs. Internal to platform/commdlg.
#pragma once

#include <cstdint>

#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/font_dialog.h"

namespace tessaly::commdlg {

struct CommonDialogState {
  uint32_t lastError = 0;  // CommDlgExtendedError
  FileDialogHook fileHook;
  FontDialogHook fontHook;
};

CommonDialogState& State();

}  // namespace tessaly::commdlg
