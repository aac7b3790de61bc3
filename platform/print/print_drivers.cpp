// The driver table, device geometry and the registration with the GDI.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_driver_qt.h"
#include "platform/print/print_state_qt.h"

namespace tessaly {

// Registers every built-in driver with the GDI and works out the page geometry and capabilities
// they report. InstallPrintDevices gives each driver two hooks: one answers capability queries,
// the other opens a printer context. Both resolve the device mode first and then ask the driver
// for its geometry. The hooks keep pointers into the driver table, which is built on first use and
// stays unchanged, so these pointers remain good.
std::vector<PrintDriver> BuiltInPrintDrivers();  // built_in_drivers.cpp
void InstallSystemPrinterEntries();             // system_printers.cpp

namespace {

constexpr int kTenthMmPerInch = 254;
constexpr int kHundredthMmPerInch = 2540;

// Upper-casing comes before the suffix test, so "C:\SYSTEM\tspdf.drv" is cut to "tspdf.drv",
// raised to "TSPDF.DRV" and shortened to "TSPDF". A bare ".DRV" is left as it is.
std::string ModuleName(std::string name) {
  const size_t slash = name.find_last_of("/\\:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".DRV") == 0) name.resize(name.size() - 4);
  return name;
}

const std::vector<PrintDriver>& Drivers() {
  static const std::vector<PrintDriver> drivers = BuiltInPrintDrivers();
  return drivers;
}

}  // namespace

const PrintDriver* FindPrintDriver(const std::string& name) {
  const std::string module = ModuleName(name);
  for (const PrintDriver& d : Drivers()) {
    if (d.module == module) return &d;
  }
  return nullptr;
}

DeviceGeometry PaperGeometry(const DeviceMode& mode, int xDpi, int yDpi, const PaperMargins& margins) {
  const PaperExtent paper = PaperExtentOf(mode.paperSize);
  DeviceGeometry g;
  g.xDpi = xDpi;
  g.yDpi = yDpi;
  g.landscape = mode.orientation == DMORIENT_LANDSCAPE;
  int widthTenth = paper.widthTenthMm, lengthTenth = paper.lengthTenthMm;
  PaperMargins m = margins;
  if (g.landscape) {
    std::swap(widthTenth, lengthTenth);
    // The sheet is turned clockwise: its portrait bottom edge becomes the left one, left the top,
    // top the right and right the bottom.
    m = {margins.bottom, margins.left, margins.top, margins.right};
  }
  // Divisions round down: 2100 tenths of a millimetre at 300 dpi give 630000 / 254 = 2480 pixels.
  g.paperWidth = widthTenth * xDpi / kTenthMmPerInch;
  g.paperHeight = lengthTenth * yDpi / kTenthMmPerInch;
  g.offsetX = m.left * xDpi / kHundredthMmPerInch;
  g.offsetY = m.top * yDpi / kHundredthMmPerInch;
  // Margins wider than the paper still leave one pixel, so the printable area is never empty.
  g.horzRes = std::max(1, g.paperWidth - g.offsetX - m.right * xDpi / kHundredthMmPerInch);
  g.vertRes = std::max(1, g.paperHeight - g.offsetY - m.bottom * yDpi / kHundredthMmPerInch);
  return g;
}

DeviceCaps CapsOf(const DeviceGeometry& g) {
  DeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.horzRes = g.horzRes;
  caps.vertRes = g.vertRes;
  caps.logPixelsX = g.xDpi;
  caps.logPixelsY = g.yDpi;
  caps.bitsPixel = 1;
  caps.planes = 1;
  caps.numColors = 2;
  caps.rasterCaps = RC_BITBLT | RC_BITMAP64 | RC_STRETCHBLT | (g.bandHeight > 0 ? RC_BANDING : 0);
  caps.aspectX = g.yDpi;  // relative width of a dot: the other axis' resolution
  caps.aspectY = g.xDpi;
  caps.aspectXY = static_cast<int>(std::lround(std::hypot(g.xDpi, g.yDpi)));
  return caps;
}

bool PrintedPage::inked() const {
  const int fullBytes = width / 8;
  // Selects the pixels of a last, partly used byte: width 2550 leaves 6, and 0xFF00 >> 6 cut to a
  // byte is 0xFC, so padding bits do not count as ink. A width divisible by 8 gives 0, which also
  // keeps the loop from reading past the row.
  const uint8_t lastMask = static_cast<uint8_t>(0xFF00 >> (width % 8));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bits + static_cast<size_t>(y) * stride;
    for (int i = 0; i < fullBytes; ++i) {
      if (row[i] != 0xFF) return true;
    }
    if (lastMask && (row[fullBytes] & lastMask) != lastMask) return true;
  }
  return false;
}

void InstallPrintDevices() {
  for (const PrintDriver& d : Drivers()) {
    const PrintDriver* driver = &d;
    DeviceDriver hook;
    hook.queryCaps = [driver](const std::string& device, const std::string& port, const void* devMode,
                              DeviceCaps& caps) {
      DeviceGeometry g;
      if (!driver->geometry(device, port, EffectiveDeviceMode(*driver, device, port, devMode), g)) return false;
      caps = CapsOf(g);
      return true;
    };
    hook.createDC = [driver](const std::string& device, const std::string& port, const void* devMode) {
      return CreatePrinterContext(*driver, device, port, devMode);
    };
    RegisterDeviceDriver(d.module, std::move(hook));
  }
  InstallSystemPrinterEntries();
}

}  // namespace tessaly
