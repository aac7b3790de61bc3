// Print driver modules: LoadLibrary("<DRIVER>.DRV") and its one export
// "EXTDEVICEMODE", the driver's settings and setup dialog. The drivers are
// one provider of platform/base/library_modules.h.
//
// LoadLibrary knows the drivers registered by the print layer
// (print_devices.h): the name is matched ignoring case, with or without the
// ".DRV" extension; any folder part is ignored. Module handles are >= 32; a
// result below 32 is an error code as on Windows 3.x (2: no such driver).
// FreeLibrary releases a handle (each LoadLibrary needs one). GetProcAddress
// knows "EXTDEVICEMODE" (any case) and gives null for other names and bad
// handles; cast its result to LPFNDEVMODE.
//
// ExtDeviceMode(owner, module, outDevMode, device, port, inDevMode, profile, mode):
// - mode 0: the size of the driver's device-mode record (device_mode.h).
// - otherwise the driver starts from its stored defaults for (device, port)
//   and, with DM_MODIFY, takes the fields of `inDevMode` (a record of this
//   driver's layout; other records are ignored); DM_PROMPT (4) shows the
//   setup dialog modal to `owner` (Qt's print dialog for CUPS queues, a small
//   dialog of ours for the built-in devices; tests answer it with
//   tests/platform/support/print_answers.h); DM_COPY (2) writes the record to `outDevMode`
//   (at least the size of mode 0; with DM_PROMPT only when confirmed);
//   DM_UPDATE (1) stores it as the driver's new defaults (WIN.INI section
//   "<device>,<port>"; not when the dialog was cancelled). `profile` is ignored.
//   Result IDOK (1), IDCANCEL (2) when the dialog was cancelled, or -1 for a
//   bad module, a missing output buffer, or an unknown device.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/library_modules.h"

namespace tessaly {

constexpr uint16_t DM_UPDATE = 1;
constexpr uint16_t DM_COPY = 2;
constexpr uint16_t DM_PROMPT = 4;
constexpr uint16_t DM_MODIFY = 8;

using LPFNDEVMODE = int (*)(HWND owner, HINSTANCE module, void* outDevMode, const char* device, const char* port,
                            const void* inDevMode, const char* profile, uint16_t mode);

}  // namespace tessaly
