// Driver modules by name and their EXTDEVICEMODE.
#include "platform/print/driver_modules.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/base/message_box_codes.h"
#include "platform/print/print_driver_qt.h"
#include "platform/print/print_state_qt.h"

namespace tessaly {
namespace {

// A handle is this base plus the slot's index in Modules(), so slot 2 has handle 0x6002.
constexpr HINSTANCE kFirstModule = 0x6000;
constexpr HINSTANCE kFileNotFound = 2;

// One slot of the module table. A slot with uses == 0 is free: its driver pointer may be stale and
// must not be followed.
struct LoadedModule {
  const PrintDriver* driver = nullptr;
  int uses = 0;
};

// A function-local static is built on first use, so it does not depend on the order in which other
// files' globals are initialised.
std::vector<LoadedModule>& Modules() {
  static std::vector<LoadedModule> modules;
  return modules;
}

// Gives null for a handle outside the table or one already released. The pointer goes into the
// vector, so it must not be kept across LoadDriver or DropDriverModules.
LoadedModule* ModuleOf(HINSTANCE h) {
  if (h < kFirstModule) return nullptr;
  const size_t i = h - kFirstModule;
  if (i >= Modules().size() || Modules()[i].uses == 0) return nullptr;
  return &Modules()[i];
}

int ExtDeviceModeEntry(HWND owner, HINSTANCE module, void* outDevMode, const char* device, const char* port,
                       const void* inDevMode, const char* /*profile*/, uint16_t mode) {
  LoadedModule* m = ModuleOf(module);
  if (!m) return -1;
  const PrintDriver& driver = *m->driver;
  if (mode == 0) return kDeviceModeSize;
  const std::string deviceName = device ? device : "";
  const std::string portName = port ? port : "";
  DeviceGeometry probe;
  DeviceMode record = StoredDeviceMode(driver, deviceName, portName);
  // The geometry call serves as the test that the driver knows this device and port; the probe
  // itself is not used further.
  if (!driver.geometry(deviceName, portName, record, probe)) return -1;
  if ((mode & DM_MODIFY) && inDevMode) {
    DeviceMode given;
    if (ReadDeviceMode({static_cast<const uint8_t*>(inDevMode), static_cast<size_t>(kDeviceModeSize)}, given)) {
      // The given record replaces the stored one as a whole; no field is merged.
      record = given;
    }
  }
  // The name comes from the call, not from the record passed in, so a record made for another
  // device is relabelled.
  record.deviceName = deviceName;
  if (mode & DM_PROMPT) {
    const int answer = driver.prompt ? driver.prompt(owner, deviceName, portName, record) : IDOK;
    // Returning here keeps a cancelled dialog from reaching the copy and the update below.
    if (answer != IDOK) return IDCANCEL;
  }
  if (mode & DM_COPY) {
    // Checked before DM_UPDATE, so a call with a missing buffer stores nothing.
    if (!outDevMode) return -1;
    WriteDeviceMode(record, {static_cast<uint8_t*>(outDevMode), static_cast<size_t>(kDeviceModeSize)});
  }
  if (mode & DM_UPDATE) StoreDeviceMode(deviceName, portName, record);
  return IDOK;
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

HINSTANCE LoadDriver(const char* name) {
  if (!name) return kFileNotFound;
  const PrintDriver* driver = FindPrintDriver(name);
  if (!driver) return kFileNotFound;
  auto& modules = Modules();
  // A driver already in use shares its slot and handle, with one more use to release.
  for (size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].driver == driver && modules[i].uses > 0) {
      ++modules[i].uses;
      return static_cast<HINSTANCE>(kFirstModule + i);
    }
  }
  // Freed slots are filled before the table grows, so a later driver can get a handle number that
  // an earlier one had.
  for (size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].uses == 0) {
      modules[i] = {driver, 1};
      return static_cast<HINSTANCE>(kFirstModule + i);
    }
  }
  modules.push_back({driver, 1});
  return static_cast<HINSTANCE>(kFirstModule + modules.size() - 1);
}

bool FreeDriver(HINSTANCE module) {
  LoadedModule* m = ModuleOf(module);
  if (!m) return false;
  --m->uses;
  return true;
}

FARPROC DriverProc(HINSTANCE module, const char* name) {
  if (!ModuleOf(module) || !name || Upper(name) != "EXTDEVICEMODE") return nullptr;
  return reinterpret_cast<FARPROC>(&ExtDeviceModeEntry);
}

const ModuleProviderRegistration kDriverModules{ModuleProvider{LoadDriver, FreeDriver, DriverProc}};

}  // namespace

// Forgets all modules whatever their use counts. Handles given out before are then refused until
// their slot number is filled again.
void DropDriverModules() { Modules().clear(); }

}  // namespace tessaly
