// What the program keeps about its one printer for as long as it runs: its
// private copy of the driver's device-mode record (never written to WIN.INI
// or any file), the page orientation last read from a driver, and the
// driver-specific blit rule. One instance (user-interface thread only).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace tessaly {

struct PrinterState {
  HGLOBAL printerDevMode = 0;     // none until the first printer device context
  bool printerLandscape = false;  // orientation 2 in the last record read from a driver
  bool mergeCopyPrinter = false;  // the page image goes out with MERGECOPY instead of SRCCOPY
};

PrinterState& Printer();
// Frees the stored record and clears both flags.
void ResetPrinterState();

// Frees the stored record (if any); the next printer device context asks the
// driver for its current settings again.
void DiscardPrinterDevMode();

// Whether the stored record names `deviceName` (exact, case-sensitive); false
// without a record.
bool DevModeNamesDevice(const char* deviceName);

// The orientation of a record block is landscape (2).
bool DevModeIsLandscape(HGLOBAL record);

}  // namespace tessaly
