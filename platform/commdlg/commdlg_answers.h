// Test support for the common dialogs: queued answers and the record of
// calls.
//
// Each GetOpenFileName/GetSaveFileName takes the oldest queued file answer
// (a path, or Cancel) instead of showing the dialog; each ChooseFont the
// oldest font answer. A queued path is what the user confirmed: it is
// returned as given (no default extension is added), but it must fit in the
// caller's buffer like any other answer. With a queue empty the real dialog
// is shown. Every call is recorded either way.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/logfont.h"
#include "platform/commdlg/font_choice.h"

namespace tessaly {

struct FileDialogCall {
  bool save = false;                 // GetSaveFileName
  HWND owner{};
  std::string title;                 // as given ("" for none)
  std::vector<std::pair<std::string, std::string>> filters;  // name, patterns
  uint32_t filterIndex = 0;          // as given
  std::string initialFile;           // lpstrFile on entry
  std::string initialDir;            // "" for none
  std::string defaultExt;            // "" for none
  uint32_t flags = 0;
};

struct FontDialogCall {
  HWND owner{};
  uint32_t flags = 0;
  LOGFONT font;                      // the LOGFONT given (meaningful with CF_INITTOLOGFONTSTRUCT)
  FontChoice shown;                  // what the dialog opened with
  int dpi = 0;                       // the resolution heights were read with
};

struct CommonDialogState {
  std::deque<std::optional<std::string>> fileAnswers;  // nullopt = Cancel
  std::vector<FileDialogCall> fileCalls;
  std::deque<std::optional<FontChoice>> fontAnswers;   // nullopt = Cancel
  std::vector<FontDialogCall> fontCalls;
  uint32_t lastError = 0;            // CommDlgExtendedError
};

CommonDialogState& CommonDialogs();
void ResetCommonDialogs();

void QueueFileDialogAnswer(std::optional<std::string> path);  // nullopt = Cancel
void QueueFontDialogAnswer(std::optional<FontChoice> choice);  // nullopt = Cancel

}  // namespace tessaly
