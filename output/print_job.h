// The state of the print job in progress (meaningful only while one runs).
// One instance (user-interface thread only).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace tessaly {

struct PrintJobState {
  bool printAborted = false;  // Cancel pressed in the "Printing" dialog; cleared when a job begins
  bool jobFailed = false;     // the abort procedure or the document could not be started, or a band failed
  int failure = 0;            // the device's answer (SP_*) to the first escape that failed
  bool isBanding = false;     // the device renders in bands (RASTERCAPS has RC_BANDING)
  HWND abortDialog{};         // dialog 510 while it is up
  // Banded printing: the next page-image row (row bands) or the byte columns
  // printed so far (column bands); 0 until the first image band is drawn.
  int32_t rowsDone = 0;
};

PrintJobState& PrintJob();
void ResetPrintJob();

}  // namespace tessaly
