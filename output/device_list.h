// The installed printer and fax devices, from WIN.INI [devices]: one entry
// per (device, port) pair, with the fax devices marked, and the default fax
// device from [Tessaly] "FaxDriver" and "Port" (default "Telvane" on
// "Fax/Modem"). Built for one command and freed at its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

inline constexpr const char* kDevicesSection = "devices";
inline constexpr const char* kProgramSection = "Tessaly";
inline constexpr const char* kFaxDeviceKey = "FaxDriver";  // a device name, despite the key
inline constexpr const char* kFaxPortKey = "Port";
inline constexpr const char* kDefaultFaxDevice = "Telvane";
inline constexpr const char* kDefaultFaxPort = "Fax/Modem";
constexpr uint16_t kDisplayJoinString = 71;  // " on ", between device and port

struct DeviceEntry {
  std::string name;    // the [devices] key
  std::string driver;  // the text before the value's first comma
  std::string port;    // one of the ports after it, commas removed, blanks kept
  bool fax = false;
};

struct DeviceList {
  std::vector<DeviceEntry> entries;
  int defaultFax = -1;  // entry index, -1 none
};

DeviceList& Devices();
// FreeDeviceList: no entries, no default fax.
void FreeDeviceList();

// Reads [devices]: every key with a non-empty value gives one entry per
// port; an entry is a fax device when IsFaxDevice says so or it is the
// stored default fax. True when at least one entry exists.
bool BuildDeviceList();

// A [devices] value: driver before the first comma, the port list after it
// (further commas included), nothing trimmed. Nothing for an empty name or
// value; a value without a comma is a driver with no ports.
struct DeviceValue {
  std::string driver;
  std::string ports;
};
std::optional<DeviceValue> ReadDeviceEntry(const std::string& name);

// "fax" in the device name, the driver or the port, without regard to case.
bool IsFaxDevice(const std::string& name, const std::string& driver, const std::string& port);

// The entry of exactly this device and port (case-sensitive), or -1.
int FindDevice(const std::string& name, const std::string& port);

// "device on port".
std::string DeviceDisplayText(const DeviceEntry& entry);

// Splits a display text at its first " on ": the device before it, the port
// after it with leading blanks skipped. Nothing without " on ".
struct DeviceAndPort {
  std::string device;
  std::string port;
};
std::optional<DeviceAndPort> SplitDisplayText(const std::string& text);

}  // namespace tessaly
