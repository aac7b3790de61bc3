// The drivers' stored settings: WIN.INI section "<device>,<port>", as the
// printer drivers of the platform kept theirs.
#include <string>

#include "platform/base/profile.h"
#include "platform/print/print_driver_qt.h"

namespace tessaly {
namespace {

struct StoredField {
  const char* key;
  int16_t DeviceMode::*field;
};
// A new entry here is both read and written, since the load and the store walk the same table. The
// paper's length and width have no key because they follow from the paper size.
constexpr StoredField kFields[] = {
    {"Orientation", &DeviceMode::orientation}, {"PaperSize", &DeviceMode::paperSize},
    {"Copies", &DeviceMode::copies},           {"Resolution", &DeviceMode::xResolution},
    {"YResolution", &DeviceMode::yResolution}, {"BandHeight", &DeviceMode::bandHeight},
    {"Format", &DeviceMode::rasterFormat},
};

std::string SectionOf(const std::string& device, const std::string& port) { return device + "," + port; }

}  // namespace

DeviceMode StoredDeviceMode(const PrintDriver& driver, const std::string& device, const std::string& port) {
  DeviceMode mode = driver.factoryMode ? driver.factoryMode(device, port) : DeviceMode{};
  mode.deviceName = device;
  const std::string section = SectionOf(device, port);
  for (const StoredField& f : kFields) {
    // The factory value is the fallback, so a key missing from the section leaves that field as
    // the driver set it.
    mode.*f.field = static_cast<int16_t>(GetProfileInt(section.c_str(), f.key, mode.*f.field));
  }
  // Through the record's own range rules.
  uint8_t bytes[kDeviceModeSize];
  // Writing and reading back applies the clamps in ReadDeviceMode: a stored Copies=5000 comes out
  // as 999, and Copies=0 as 1. It also cuts the device name to 31 bytes, which is why the section
  // name is built from the full one.
  WriteDeviceMode(mode, bytes);
  ReadDeviceMode(bytes, mode);
  return mode;
}

DeviceMode EffectiveDeviceMode(const PrintDriver& driver, const std::string& device, const std::string& port,
                               const void* devMode) {
  DeviceMode mode;
  // A non-null devMode must have kDeviceModeSize readable bytes. A record of another layout is
  // treated like null and falls through to the stored settings.
  if (devMode && ReadDeviceMode({static_cast<const uint8_t*>(devMode), static_cast<size_t>(kDeviceModeSize)}, mode)) {
    return mode;
  }
  return StoredDeviceMode(driver, device, port);
}

bool StoreDeviceMode(const std::string& device, const std::string& port, const DeviceMode& mode) {
  const std::string section = SectionOf(device, port);
  bool ok = true;
  for (const StoredField& f : kFields) {
    // The write stands before "&& ok" so that one failed key does not stop the later ones from
    // being written.
    ok = WriteProfileString(section.c_str(), f.key, std::to_string(mode.*f.field).c_str()) && ok;
  }
  return ok;
}

}  // namespace tessaly
