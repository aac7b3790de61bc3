// Process-wide metrics and settings that start-up establishes and the core
// layers read: the reference (printer) resolution every page and font
// measurement refers to, the display metrics written into PCX headers, and
// the field sort mode a field add re-sorts with. They live here, in the
// lowest layer that reads them; the shell's own handles and settings are
// AppGlobals (app/app_globals.h). One instance; ResetProcessGlobals restores
// the values a headless run starts with (a 300 dpi reference printer, a
// 1024 x 768 display, top-down sorting).
#pragma once

#include <cstdint>

namespace tessaly {

constexpr uint8_t kSortModeRightToLeft = 1;
constexpr uint8_t kSortModeTopDown = 2;

struct ProcessGlobals {
  int16_t referenceDpi = 300;   // LOGPIXELSX of the reference (printer) device
  int16_t displayWidth = 1024;  // HORZRES of the display, written into PCX headers
  int16_t displayHeight = 768;  // VERTRES of the display
  int16_t displayDpiX = 96;
  int16_t displayDpiY = 96;
  uint8_t fieldSortMode = kSortModeTopDown;  // 1 right-to-left, 2 top-down
};

ProcessGlobals& Process();
void ResetProcessGlobals();

}  // namespace tessaly
