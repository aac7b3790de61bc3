// Test driver for the drivers' setup dialogs: queued answers instead of the
// dialog. Each EXTDEVICEMODE call with DM_PROMPT takes the oldest answer: IDOK
// applies the given changes to the record being edited, IDCANCEL cancels.
// With the queue empty the real dialog is shown. The driver sits on the
// device-mode hook of platform/print/print_devices.h from the start of a
// program that links it, whenever an answer is queued, and after every reset.
#pragma once

#include <cstdint>
#include <optional>

namespace tessaly {

struct DeviceModeAnswer {
  int result = 1;                          // IDOK or IDCANCEL
  std::optional<int16_t> orientation;      // DMORIENT_*
  std::optional<int16_t> paperSize;        // DMPAPER_*
  std::optional<int16_t> resolution;       // dots per inch, both directions
  std::optional<int16_t> copies;
  std::optional<int16_t> bandHeight;       // raster device
  std::optional<int16_t> rasterFormat;     // kRasterPng, kRasterPbm
};

void QueueDeviceModeAnswer(const DeviceModeAnswer& answer);
// Answers still queued (a test checks that its dialogs came).
int PendingDeviceModeAnswers();
// No answers queued; the hook installed.
void ResetDeviceModeAnswers();

}  // namespace tessaly
