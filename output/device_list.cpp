/*
 * Turns the [devices] section of WIN.INI into a list in memory with one entry per device and port.
 * BuildDeviceList reads the key names, fetches each value through ReadDeviceEntry, lets AddPorts
 * split the ports, and last looks up the stored default fax among the finished entries. The
 * functions share one list, so an index from FindDevice or a reference to an entry holds only
 * until the next build or free. DeviceDisplayText and SplitDisplayText turn an entry into its
 * display line and back with the same joining string.
 */
#include "output/device_list.h"

#include <cstring>

#include "platform/base/code_page.h"
#include "platform/base/profile.h"
#include "platform/base/state_reset.h"
#include "resources/string_table.h"

namespace tessaly {
namespace {

constexpr int kKeyListBuffer = 4096;
// Longer than the 80 bytes of old: a queue's port may be a long device URI.
constexpr int kDeviceValueBuffer = 1024;
constexpr int kFaxDeviceBuffer = 128;
constexpr int kFaxPortBuffer = 64;

DeviceList devices;

std::string DisplayJoin() {
  const char* text = StringText(kDisplayJoinString);
  return text ? text : " on ";
}

std::vector<std::string> DeviceKeys() {
  std::vector<char> buffer(kKeyListBuffer);
  // With a null key GetProfileString fills the buffer with the key names, each ended by a NUL and
  // the last followed by one more; the loop below stops at that empty name.
  GetProfileString(kDevicesSection, nullptr, "", buffer.data(), kKeyListBuffer);
  std::vector<std::string> keys;
  for (const char* p = buffer.data(); *p; p += std::strlen(p) + 1) keys.emplace_back(p);
  return keys;
}

// ASCII letters lowered; the second byte of a two-byte character is left as it is.
std::string LowerCopy(const std::string& text) {
  std::string lower = text;
  for (size_t i = 0; i < lower.size(); ++i) {
    const auto byte = static_cast<uint8_t>(lower[i]);
    // A second byte can have the value of a capital letter, 0x41 for example, so it is stepped
    // over together with its lead byte.
    if (IsDBCSLeadByte(byte)) {
      ++i;
    } else if (byte >= 'A' && byte <= 'Z') {
      lower[i] = char(byte - 'A' + 'a');
    }
  }
  return lower;
}

bool SaysFax(const std::string& text) { return LowerCopy(text).find("fax") != std::string::npos; }

void AddPorts(const std::string& name, const DeviceValue& value) {
  size_t start = 0;
  // For "LPT1:,,LPT2:" the commas at 5 and 6 give "LPT1:", then an empty port that is skipped; the
  // last port runs to the end at 12, and start = 13 ends the loop.
  while (start <= value.ports.size()) {
    size_t comma = value.ports.find(',', start);
    if (comma == std::string::npos) comma = value.ports.size();
    if (comma == start) {  // an empty port between commas names nothing
      start = comma + 1;
      continue;
    }
    DeviceEntry entry;
    entry.name = name;
    entry.driver = value.driver;
    entry.port = value.ports.substr(start, comma - start);
    entry.fax = IsFaxDevice(entry.name, entry.driver, entry.port);
    devices.entries.push_back(std::move(entry));
    start = comma + 1;
  }
}

std::string ReadProgramKey(const char* key, const char* fallback, int size) {
  std::vector<char> buffer(size);
  GetProfileString(kProgramSection, key, fallback, buffer.data(), size);
  return buffer.data();
}

}  // namespace

DeviceList& Devices() { return devices; }

void FreeDeviceList() { devices = DeviceList{}; }

std::optional<DeviceValue> ReadDeviceEntry(const std::string& name) {
  if (name.empty()) return std::nullopt;
  char buffer[kDeviceValueBuffer] = {};
  // The count of bytes copied is 0 for a missing key as well as for an empty value, so both give
  // nothing.
  if (GetProfileString(kDevicesSection, name.c_str(), "", buffer, sizeof buffer) <= 0) return std::nullopt;
  const std::string value = buffer;
  const size_t comma = value.find(',');
  if (comma == std::string::npos) return DeviceValue{value, ""};
  return DeviceValue{value.substr(0, comma), value.substr(comma + 1)};
}

bool IsFaxDevice(const std::string& name, const std::string& driver, const std::string& port) {
  return SaysFax(name) || SaysFax(driver) || SaysFax(port);
}

int FindDevice(const std::string& name, const std::string& port) {
  for (size_t i = 0; i < devices.entries.size(); ++i)
    if (devices.entries[i].name == name && devices.entries[i].port == port) return int(i);
  return -1;
}

bool BuildDeviceList() {
  FreeDeviceList();
  for (const std::string& key : DeviceKeys()) {
    const auto value = ReadDeviceEntry(key);
    if (value && !value->ports.empty()) AddPorts(key, *value);
  }
  if (devices.entries.empty()) return false;
  const std::string faxDevice = ReadProgramKey(kFaxDeviceKey, kDefaultFaxDevice, kFaxDeviceBuffer);
  const std::string faxPort = ReadProgramKey(kFaxPortKey, kDefaultFaxPort, kFaxPortBuffer);
  // Looked up only after all entries are in, since the result is an index. The entry found is
  // marked as fax even if "fax" occurs nowhere in its texts.
  devices.defaultFax = FindDevice(faxDevice, faxPort);
  if (devices.defaultFax >= 0) devices.entries[size_t(devices.defaultFax)].fax = true;
  return true;
}

std::string DeviceDisplayText(const DeviceEntry& entry) { return entry.name + DisplayJoin() + entry.port; }

std::optional<DeviceAndPort> SplitDisplayText(const std::string& text) {
  const std::string join = DisplayJoin();
  // With " on " as the join, "Office on LPT1:" is cut at 6, and the port starts at 6 + 4 = 10.
  const size_t at = text.find(join);
  if (at == std::string::npos) return std::nullopt;
  size_t port = at + join.size();
  while (port < text.size() && (text[port] == ' ' || text[port] == '\t')) ++port;
  return DeviceAndPort{text.substr(0, at), text.substr(port)};
}

namespace {

const StateReset kReset{"Fax device list", ResetStage::Subsystems, FreeDeviceList};

}  // namespace

}  // namespace tessaly
