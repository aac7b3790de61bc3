#include "app/load_error.h"

#include "app/app_globals.h"
#include "platform/base/show_message.h"

namespace tessaly {
namespace {

struct LoadErrorMessage {
  int code;
  uint16_t stringId;
  bool withPath;
};

constexpr LoadErrorMessage kLoadErrorMessages[] = {
    {800, 13, true},   // "File $ not found!"
    {801, 6, true},    // "Can not open $ File!"
    {802, 14, false},  // "Invalid file format!"
    {811, 10, false},  // "Read data error!"
};

}  // namespace

void ShowLoadError(int code, const std::string& path) {
  for (const LoadErrorMessage& m : kLoadErrorMessages) {
    if (m.code != code) continue;
    ShowMessage(App().mainWindow, m.stringId, m.withPath ? path.c_str() : nullptr, MB_ICONEXCLAMATION);
    return;
  }
}

}  // namespace tessaly
