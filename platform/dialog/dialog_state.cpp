// Dialog records and the hook.
#include "platform/dialog/dialog_state.h"

#include "platform/base/state_reset.h"
#include "platform/window/window.h"

namespace tessaly {

namespace dialog {

DialogState& State() {
  static DialogState state;
  return state;
}

DialogRecord* RecordOf(HWND dlg) {
  auto& dialogs = State().dialogs;
  auto it = dialogs.find(static_cast<uint16_t>(dlg));
  if (it == dialogs.end()) return nullptr;
  if (!IsWindow(dlg)) return nullptr;  // a stale record of a window gone
  return &it->second;
}

}  // namespace dialog

void SetDialogBoxHook(DialogBoxHook hook) { dialog::State().hook = std::move(hook); }

void ResetDialogs() { dialog::State() = dialog::DialogState{}; }

namespace {

const StateReset kReset{"dialogs", ResetStage::WindowParts, ResetDialogs};

}  // namespace

}  // namespace tessaly
