/*
 * Keeps the queued answers, recorded calls and last error of the common dialogs in one shared
 * object; answers are appended at the back, and a reset discards everything at once.
 */
#include "platform/commdlg/commdlg_answers.h"

#include "platform/commdlg/file_dialog.h"

namespace tessaly {

CommonDialogState& CommonDialogs() {
  static CommonDialogState state;
  return state;
}

void ResetCommonDialogs() { CommonDialogs() = CommonDialogState{}; }

void QueueFileDialogAnswer(std::optional<std::string> path) { CommonDialogs().fileAnswers.push_back(std::move(path)); }

void QueueFontDialogAnswer(std::optional<FontChoice> choice) { CommonDialogs().fontAnswers.push_back(std::move(choice)); }

uint32_t CommDlgExtendedError() { return CommonDialogs().lastError; }

}  // namespace tessaly
