#include "app/gui/reference_device.h"

#include <string>
#include <utility>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"

namespace tessaly {
namespace {

constexpr const char* kBuiltInDriver = "TSPRINT";
constexpr const char* kBuiltInDevice = "Default Printer";
constexpr const char* kBuiltInPort = "LPT1:";

// Letter paper less the usual quarter-inch unprintable margins.
DeviceCaps BuiltInPrinterCaps() {
  DeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.horzRes = 8 * kBuiltInPrinterDpi;
  caps.vertRes = 10 * kBuiltInPrinterDpi + kBuiltInPrinterDpi / 2;
  caps.logPixelsX = kBuiltInPrinterDpi;
  caps.logPixelsY = kBuiltInPrinterDpi;
  caps.bitsPixel = 1;
  caps.planes = 1;
  caps.numColors = 2;
  caps.aspectX = kBuiltInPrinterDpi;
  caps.aspectY = kBuiltInPrinterDpi;
  caps.aspectXY = 424;  // the diagonal of a square dot
  return caps;
}

void RegisterBuiltInPrinter() {
  DeviceDriver driver;
  driver.queryCaps = [](const std::string&, const std::string&, const void*, DeviceCaps& caps) {
    caps = BuiltInPrinterCaps();
    return true;
  };
  driver.createDC = [](const std::string&, const std::string&, const void*) { return HDC{}; };
  RegisterDeviceDriver(kBuiltInDriver, std::move(driver));
}

}  // namespace

HDC CreateReferenceDevice() {
  RegisterBuiltInPrinter();
  return CreateIC(kBuiltInDriver, kBuiltInDevice, kBuiltInPort, nullptr);
}

}  // namespace tessaly
