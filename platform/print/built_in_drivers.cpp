// The built-in devices: the PDF writer, the raster printer and the fax.
#include <string>
#include <vector>

#include "platform/print/fax_page.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_driver_qt.h"

namespace tessaly {

std::vector<PrintDriver> CupsPrintDrivers();  // cups_driver.cpp

namespace {

constexpr int16_t kDefaultBandHeight = 512;

// The size test demands at least one character before the extension: "a.pbm" passes, ".pbm" alone
// does not. Only the all-lower and all-upper spellings count, so "a.Pbm" is not recognised.
bool IsPbmPath(const std::string& port) {
  return port.size() > 4 && (port.compare(port.size() - 4, 4, ".pbm") == 0 || port.compare(port.size() - 4, 4, ".PBM") == 0);
}

PrintDriver RasterDriver() {
  PrintDriver d;
  d.module = kRasterDriver;
  // The factory mode is DeviceMode's own defaults plus a band height, which the geometry below
  // hands on to the device.
  d.factoryMode = [](const std::string&, const std::string&) {
    DeviceMode m;
    m.bandHeight = kDefaultBandHeight;
    return m;
  };
  d.geometry = [](const std::string&, const std::string&, const DeviceMode& mode, DeviceGeometry& g) {
    // Horizontal and vertical resolution are passed separately, so a raster page may have pixels
    // that are not square. PaperGeometry's result replaces all of g, which is why the band height
    // is set after it.
    g = PaperGeometry(mode, mode.xResolution, mode.yResolution);
    g.bandHeight = mode.bandHeight;
    return true;
  };
  d.sink = [](const std::string&, const std::string&, const DeviceMode& mode) { return MakeRasterFileSink(mode); };
  d.prompt = [](HWND owner, const std::string& device, const std::string&, DeviceMode& mode) {
    return PromptBuiltInDeviceMode(owner, device, SetupChoices::kRaster, mode);
  };
  d.fileExtension = [](const std::string& port, const DeviceMode& mode) {
    // Either sign is enough: a port ending in .pbm gives "pbm" even when the mode names another
    // format, and the PBM format gives it for any port. Everything else is "png".
    return IsPbmPath(port) || mode.rasterFormat == kRasterPbm ? std::string("pbm") : std::string("png");
  };
  return d;
}

PrintDriver PdfDriver() {
  PrintDriver d;
  d.module = kPdfDriver;
  d.factoryMode = [](const std::string&, const std::string&) { return DeviceMode{}; };
  d.geometry = [](const std::string&, const std::string&, const DeviceMode& mode, DeviceGeometry& g) {
    // yResolution is ignored here, so a mode with 300 by 600 is laid out at 300 both ways.
    g = PaperGeometry(mode, mode.xResolution, mode.xResolution);  // PDF pages have one resolution
    return true;
  };
  d.sink = [](const std::string&, const std::string&, const DeviceMode& mode) { return MakePdfFileSink(mode); };
  d.prompt = [](HWND owner, const std::string& device, const std::string&, DeviceMode& mode) {
    return PromptBuiltInDeviceMode(owner, device, SetupChoices::kPage, mode);
  };
  d.fileExtension = [](const std::string&, const DeviceMode&) { return std::string("pdf"); };
  return d;
}

// Draws at 204 dpi both ways, so text and page keep their shape; the page's
// rows are scaled to the fax's 196 dpi when it is written.
PrintDriver FaxDriver() {
  PrintDriver d;
  d.module = kFaxDriver;
  d.factoryMode = [](const std::string&, const std::string&) {
    DeviceMode m;
    m.xResolution = m.yResolution = kFaxXDpi;
    return m;
  };
  d.geometry = [](const std::string&, const std::string&, const DeviceMode& mode, DeviceGeometry& g) {
    // Works on a copy because the caller's mode is const: a landscape setting is overruled for the
    // layout but stays in the mode.
    DeviceMode portrait = mode;
    portrait.orientation = DMORIENT_PORTRAIT;
    g = PaperGeometry(portrait, kFaxXDpi, kFaxXDpi);
    // Whatever paper was chosen, the printable width and the paper width both become the fax line
    // width, which leaves no side margins between them. The height still follows the paper. This
    // has to come after PaperGeometry, which overwrites g.
    g.horzRes = g.paperWidth = kFaxWidth;
    return true;
  };
  d.sink = [](const std::string&, const std::string&, const DeviceMode&) { return MakeFaxSink(); };
  d.prompt = [](HWND owner, const std::string& device, const std::string&, DeviceMode& mode) {
    return PromptBuiltInDeviceMode(owner, device, SetupChoices::kPaper, mode);
  };
  return d;
}

}  // namespace

// The built-in devices come first and the CUPS drivers are appended, so a search from the front
// meets the built-in ones first.
std::vector<PrintDriver> BuiltInPrintDrivers() {
  std::vector<PrintDriver> drivers = {PdfDriver(), RasterDriver(), FaxDriver()};
  for (PrintDriver& d : CupsPrintDrivers()) drivers.push_back(std::move(d));
  return drivers;
}

}  // namespace tessaly
