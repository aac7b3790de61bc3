// The default printer as WIN.INI [windows] "device" names it: device, driver
// and port separated by commas ("HP LaserJet III,HPPCL5A,LPT1:"), and the
// facts taken from a printer's name and its device-mode record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tessaly {

// Buffer sizes the "device" value is read into.
constexpr int kPrinterSpecBuffer = 128;       // device and information contexts
constexpr int kPrinterSetupSpecBuffer = 80;   // Printer Setup

// Three NUL-terminated strings inside the parsed buffer (never null; empty
// when the value ends before them).
struct PrinterSpec {
  const char* device;
  const char* driver;
  const char* port;
};

// Parses `value` in place: the device name runs to the first comma (which
// becomes a NUL); after blanks (any byte <= 32) the driver name runs to a
// comma or a blank; after blanks and commas the port runs to a blank or the
// end (commas do not end it). `value` must be NUL-terminated and outlive the
// result.
PrinterSpec ParsePrinterSpec(char* value);

// The driver module of a driver name: the name with ".DRV" appended.
std::string DriverModuleName(const char* driver);

// True when the device name begins with "HP DeskJet 1200C", compared without
// regard to ASCII case: such printers get the page image with MERGECOPY.
bool IsMergeCopyPrinter(const char* deviceName);

// The two device-mode record fields the program reads; the rest of the
// record belongs to the driver. A record shorter than a field reads as ""
// or 0.
constexpr size_t kDevModeDeviceNameSize = 32;   // bytes 0-31, NUL-terminated
constexpr size_t kDevModeOrientationOffset = 44;  // 16-bit
constexpr int16_t kOrientationPortrait = 1;
constexpr int16_t kOrientationLandscape = 2;

std::string DevModeDeviceName(std::span<const uint8_t> record);
int16_t DevModeOrientation(std::span<const uint8_t> record);

}  // namespace tessaly
