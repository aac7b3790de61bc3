// The shell's process-wide handle and settings that start-up establishes and
// the windows above the core read: the main window (also the default owner
// of every message, platform/base/show_message.h), the ruler unit and the
// check text. The metrics the core layers read are ProcessGlobals
// (document/process_globals.h). One instance; ResetAppGlobals restores the
// values a headless run starts with.
#pragma once

#include <cstdint>

#include "document/process_globals.h"
#include "platform/base/handles.h"

namespace tessaly {

struct AppGlobals {
  HWND mainWindow{};
  uint16_t rulerUnit = 43;      // 42 Cm, 43 Inch
  char checkChars[32] = {};
};

AppGlobals& App();
void ResetAppGlobals();

}  // namespace tessaly
