/*
 * Holds the last error and both dialog hooks in one static object, created on first use so that
 * access does not depend on initialisation order; the registered reset replaces it whole.
 */
#include "platform/commdlg/commdlg_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

namespace commdlg {

CommonDialogState& State() {
  static CommonDialogState state;
  return state;
}

namespace {

const StateReset kReset{"common dialogs", ResetStage::WindowParts, [] { State() = CommonDialogState{}; }};

}  // namespace
}  // namespace commdlg

uint32_t CommDlgExtendedError() { return commdlg::State().lastError; }

void SetFileDialogHook(FileDialogHook hook) { commdlg::State().fileHook = std::move(hook); }

void SetFontDialogHook(FontDialogHook hook) { commdlg::State().fontHook = std::move(hook); }

}  // namespace tessaly
