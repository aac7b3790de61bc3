// Process-wide metrics and settings that start-up establishes and every
// subsystem reads. One instance; ResetAppGlobals restores the values a
// headless run starts with (a 300 dpi reference printer, a 1024 x 768 display).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace tessaly {

struct AppGlobals {
  HWND mainWindow{};
  int16_t referenceDpi = 300;   // LOGPIXELSX of the reference (printer) device
  int16_t displayWidth = 1024;  // HORZRES of the display, written into PCX headers
  int16_t displayHeight = 768;  // VERTRES of the display
  int16_t displayDpiX = 96;
  int16_t displayDpiY = 96;
  uint8_t fieldSortMode = 2;    // 1 right-to-left, 2 top-down
  uint16_t rulerUnit = 43;      // 42 Cm, 43 Inch
  char checkChars[32] = {};
};

AppGlobals& App();
void ResetAppGlobals();

}  // namespace tessaly
