// Dialog records and the answer queue for tests.
#include "platform/dialog/dialog_state.h"

#include "platform/dialog/dialog_testing.h"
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

HWND DialogOf(HWND hwnd) {
  for (HWND h = hwnd; IsWindow(h); h = GetParent(h)) {
    if (RecordOf(h) != nullptr) return h;
  }
  return HWND{};
}

std::optional<Answer> TakeAnswer(const ResourceKey& templ, bool& refuse) {
  DialogState& s = State();
  refuse = false;
  if (s.answers.empty()) {
    if (s.answersRequired) {
      s.unanswered.push_back(templ);
      refuse = true;
    }
    return std::nullopt;
  }
  if (!(s.answers.front().templ == templ)) {
    s.unanswered.push_back(templ);
    refuse = true;
    return std::nullopt;
  }
  Answer a = std::move(s.answers.front());
  s.answers.erase(s.answers.begin());
  return a;
}

}  // namespace dialog

void QueueDialogAnswer(const ResourceKey& templ, int result, std::function<void(HWND)> act) {
  dialog::State().answers.push_back(dialog::Answer{templ, result, std::move(act)});
}

size_t PendingDialogAnswers() { return dialog::State().answers.size(); }

const std::vector<ResourceKey>& UnansweredDialogs() { return dialog::State().unanswered; }

void RequireDialogAnswers(bool required) { dialog::State().answersRequired = required; }

void ResetDialogs() { dialog::State() = dialog::DialogState{}; }

}  // namespace tessaly
