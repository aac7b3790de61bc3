/*
 * Answers the file and font dialogs from two queues held in one shared state. Both hooks work
 * alike: they record the call, then take the front answer or, with none queued, run the real
 * dialog through `show`. Static initialisers install them, and a reset replaces the state and
 * installs them again.
 */
#include "tests/platform/support/commdlg_answers.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

std::optional<FileDialogChoice> AnswerFile(const FileDialogCall& call, const FileDialogShow& show) {
  CommonDialogAnswers& state = CommonDialogs();
  // Recorded before `show` runs, so a call is on record even while its real dialog is still open.
  state.fileCalls.push_back(call);
  if (state.fileAnswers.empty()) return show();
  const std::optional<std::string> answer = state.fileAnswers.front();
  state.fileAnswers.pop_front();
  if (!answer) return std::nullopt;
  return FileDialogChoice{*answer, 0};
}

std::optional<FontChoice> AnswerFont(const FontDialogCall& call, const FontDialogShow& show) {
  CommonDialogAnswers& state = CommonDialogs();
  state.fontCalls.push_back(call);
  if (state.fontAnswers.empty()) return show();
  const std::optional<FontChoice> answer = state.fontAnswers.front();
  state.fontAnswers.pop_front();
  return answer;
}

void InstallHooks() {
  SetFileDialogHook(AnswerFile);
  SetFontDialogHook(AnswerFont);
}

[[maybe_unused]] const bool kInstalled = (InstallHooks(), true);
const StateReset kReset{"common dialog answers", ResetStage::Drivers, ResetCommonDialogs};

}  // namespace

// A local static is built on first use, so it is ready whichever file's initialisers run first.
CommonDialogAnswers& CommonDialogs() {
  static CommonDialogAnswers state;
  return state;
}

void ResetCommonDialogs() {
  CommonDialogs() = CommonDialogAnswers{};
  InstallHooks();
}

void QueueFileDialogAnswer(std::optional<std::string> path) { CommonDialogs().fileAnswers.push_back(std::move(path)); }

void QueueFontDialogAnswer(std::optional<FontChoice> choice) { CommonDialogs().fontAnswers.push_back(std::move(choice)); }

}  // namespace tessaly
