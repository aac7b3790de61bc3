/*
 * Turns the outcome of a load into at most one message per call. ShowLoadError looks the code up
 * in a table, and ShowLoadFailure uses it only when the result carries no message of its own.
 */
#include "app/load_error.h"

#include "platform/base/show_message.h"
#include "resources/string_ids.h"

namespace tessaly {
namespace {

struct LoadErrorMessage {
  int code;
  uint16_t stringId;
  bool withPath;
};

constexpr LoadErrorMessage kLoadErrorMessages[] = {
    {kFileMissing, kStringFileNotFound, true},
    {kCannotOpen, kStringCannotOpenFile, true},
    {kWrongFormat, kStringInvalidFormat, false},
    {kReadError, kStringReadDataError, false},
};

}  // namespace

void ShowLoadError(int code, const std::string& path) {
  for (const LoadErrorMessage& m : kLoadErrorMessages) {
    if (m.code != code) continue;
    // A null path goes with texts that name no file: kWrongFormat ignores path, kFileMissing
    // passes it on.
    ShowMessage(m.stringId, m.withPath ? path.c_str() : nullptr, MB_ICONEXCLAMATION);
    return;
  }
}

void ShowResultMessage(const LoadResult& result) { ShowMessage(result.message); }

void ShowLoadFailure(const LoadResult& result, const std::string& path) {
  if (!result.message) ShowLoadError(result.code, path);
}

void ShowCutShortWarning(const LoadResult& result) {
  // cutShort holds the incomplete file's path; empty means nothing to report.
  if (!result.cutShort.empty()) ShowMessage(kStringFileIncomplete, result.cutShort.c_str(), MB_ICONEXCLAMATION);
}

}  // namespace tessaly
