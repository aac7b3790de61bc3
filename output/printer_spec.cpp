/*
 * Takes a printer's names from a setting string by cutting it up in place, and two fields from a
 * raw device-mode record, allowing for short input in both.
 */
#include "output/printer_spec.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"

namespace tessaly {
namespace {

constexpr char kMergeCopyPrefix[] = "HP DeskJet 1200C";

// Without the cast, bytes from 128 up would be negative where char is signed, and accented letters
// would count as blanks.
bool IsBlank(char c) { return static_cast<uint8_t>(c) <= 32; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

PrinterSpec ParsePrinterSpec(char* value) {
  char* p = value;
  const char* device = p;
  while (*p && *p != ',') ++p;
  // Steps on only if a comma was found; at the end of the string p stays on the NUL, and the later
  // names come out empty.
  if (*p) *p++ = '\0';
  while (*p && IsBlank(*p)) ++p;
  const char* driver = p;
  while (*p && *p != ',' && !IsBlank(*p)) ++p;
  if (*p) *p++ = '\0';
  while (*p && (IsBlank(*p) || *p == ',')) ++p;
  const char* port = p;
  while (*p && !IsBlank(*p)) ++p;
  *p = '\0';
  return PrinterSpec{device, driver, port};
}

std::string DriverModuleName(const char* driver) { return std::string(driver) + ".DRV"; }

bool IsMergeCopyPrinter(const char* deviceName) {
  const size_t n = std::strlen(kMergeCopyPrefix);
  for (size_t i = 0; i < n; ++i)
    if (deviceName[i] == '\0' || AsciiLower(deviceName[i]) != AsciiLower(kMergeCopyPrefix[i])) return false;
  return true;
}

std::string DevModeDeviceName(std::span<const uint8_t> record) {
  if (record.empty()) return "";
  const size_t n = std::min(record.size(), kDevModeDeviceNameSize);
  const auto* bytes = reinterpret_cast<const char*>(record.data());
  // A name filling all 32 bytes without a NUL is cut there instead of being read further.
  return std::string(bytes, strnlen(bytes, n));
}

int16_t DevModeOrientation(std::span<const uint8_t> record) {
  ByteReader reader(record, kDevModeOrientationOffset);
  const int16_t orientation = reader.i16();
  return reader.ok() ? orientation : 0;
}

}  // namespace tessaly
