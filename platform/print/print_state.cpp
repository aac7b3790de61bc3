/*
 * Keeps two process-wide callbacks, the print-to-file procedure and the device-mode hook, and
 * passes calls on to them, with a fixed answer when none is installed. ResetPrintDevices clears
 * both together with the print jobs, driver modules and system printers.
 */
#include <vector>

#include "platform/base/message_box_codes.h"
#include "platform/base/state_reset.h"
#include "platform/gdi/device_caps.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_state_qt.h"

namespace tessaly {
namespace {

PRINTFILEPROC g_printFileProc = nullptr;

// A local static is built on first use, so a hook can be set even while other files' globals are
// still being initialised.
DeviceModeHook& Hook() {
  static DeviceModeHook hook;
  return hook;
}

}  // namespace

void SetPrintFileProc(PRINTFILEPROC proc) { g_printFileProc = proc; }

bool AskPrintFile(const std::string& device, const std::string& extension, std::string& path) {
  if (!g_printFileProc) return false;
  std::vector<char> buffer(1024, '\0');
  if (!g_printFileProc(device.c_str(), extension.c_str(), buffer.data(), static_cast<int>(buffer.size()))) {
    return false;
  }
  // The procedure may fill all 1024 bytes; ending the text here limits the path to 1023
  // characters.
  buffer.back() = '\0';
  path = buffer.data();
  // Accepting with an empty path counts as declining.
  return !path.empty();
}

void SetDeviceModeHook(DeviceModeHook hook) { Hook() = std::move(hook); }

int HookedDeviceModeAnswer(DeviceMode& mode) {
  const DeviceModeHook hook = Hook();  // a copy: the hook may install another
  return hook ? hook(mode) : 0;
}

void ResetPrintDevices() {
  DropPrintJobs();
  DropDriverModules();
  Hook() = nullptr;
  DropSystemPrinters();
  g_printFileProc = nullptr;
}

namespace {

// Before GDI: the jobs hold printer contexts.
const StateReset kReset{"print devices", ResetStage::WindowParts, ResetPrintDevices};

}  // namespace

}  // namespace tessaly
