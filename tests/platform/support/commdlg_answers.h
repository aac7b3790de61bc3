// Test driver for the common dialogs: queued answers and the record of
// calls.
//
// Each GetOpenFileName/GetSaveFileName takes the oldest queued file answer
// (a path, or Cancel) instead of showing the dialog; each ChooseFont the
// oldest font answer. A queued path is what the user confirmed: it is
// returned as given (no default extension is added), but it must fit in the
// caller's buffer like any other answer. With a queue empty the real dialog
// is shown. Every call is recorded either way. The driver sits on the hooks
// of file_dialog.h and font_dialog.h from the start of a program that links
// it, and again after every reset.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/font_choice.h"
#include "platform/commdlg/font_dialog.h"

namespace tessaly {

struct CommonDialogAnswers {
  std::deque<std::optional<std::string>> fileAnswers;  // nullopt = Cancel
  std::vector<FileDialogCall> fileCalls;
  std::deque<std::optional<FontChoice>> fontAnswers;   // nullopt = Cancel
  std::vector<FontDialogCall> fontCalls;
};

CommonDialogAnswers& CommonDialogs();
// Empties the queues and records, and installs the hooks again.
void ResetCommonDialogs();

void QueueFileDialogAnswer(std::optional<std::string> path);  // nullopt = Cancel
void QueueFontDialogAnswer(std::optional<FontChoice> choice);  // nullopt = Cancel

}  // namespace tessaly
