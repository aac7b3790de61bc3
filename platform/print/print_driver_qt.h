// The inside of the print layer: what a driver tells about a device, the
// page a job hands to its output, and the driver table. Internal to
// platform/print.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/surface_dc_qt.h"
#include "platform/print/device_mode.h"

namespace tessaly {

// A device's page as the job draws it (device pixels).
struct DeviceGeometry {
  int xDpi = 300;
  int yDpi = 300;
  int horzRes = 2550;       // printable area
  int vertRes = 3300;
  int offsetX = 0;          // printable area's corner from the paper's
  int offsetY = 0;
  int paperWidth = 2550;    // the whole paper
  int paperHeight = 3300;
  int bandHeight = 0;       // rows (portrait) or columns (landscape) per band; 0 = no banding
  bool landscape = false;
};

// The paper of `mode` (orientation applied) at its resolution, with margins
// in hundredths of a millimetre.
struct PaperMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};
DeviceGeometry PaperGeometry(const DeviceMode& mode, int xDpi, int yDpi, const PaperMargins& margins = {});
DeviceCaps CapsOf(const DeviceGeometry& g);

// One finished page: its 1-bit pixels (rows top first, 16-bit padded,
// 1 = white) over the printable area, and the texts kept as text.
struct PrintedPage {
  const DeviceGeometry* geometry = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  const uint8_t* bits = nullptr;
  const std::vector<SurfaceTextRun>* texts = nullptr;
  int number = 1;           // 1, 2, ... within the document
  bool inked() const;       // any black pixel
};

// Where a job's pages go. Results are Escape results: > 0 success, SP_* failure.
class PageSink {
public:
  virtual ~PageSink() = default;
  virtual bool keepsText() const { return false; }
  // `path` is the port, or the file the print-to-file procedure named.
  virtual int begin(const std::string& documentName, const std::string& path) = 0;
  virtual int page(const PrintedPage& page) = 0;
  virtual int end() = 0;
  virtual void abort() = 0;
};

struct PrintDriver {
  std::string module;        // "TSPDF", "CUPS", ...
  // The record's defaults for a device before the user changed anything.
  std::function<DeviceMode(const std::string& device, const std::string& port)> factoryMode;
  // false: no such device on this driver.
  std::function<bool(const std::string& device, const std::string& port, const DeviceMode& mode,
                     DeviceGeometry& geometry)> geometry;
  std::function<std::unique_ptr<PageSink>(const std::string& device, const std::string& port,
                                          const DeviceMode& mode)> sink;
  // The setup dialog: edits `mode`; IDOK or IDCANCEL.
  std::function<int(HWND owner, const std::string& device, const std::string& port, DeviceMode& mode)> prompt;
  // The extension of the file asked for on "FILE:" (empty: the port is never a file).
  std::function<std::string(const std::string& port, const DeviceMode& mode)> fileExtension;
};

// The drivers by module name (ignoring case, ".DRV" and folders stripped).
const PrintDriver* FindPrintDriver(const std::string& name);

// The record a driver uses for (device, port): the given record when it is
// of our layout, else the stored defaults, else the factory defaults.
DeviceMode StoredDeviceMode(const PrintDriver& driver, const std::string& device, const std::string& port);
DeviceMode EffectiveDeviceMode(const PrintDriver& driver, const std::string& device, const std::string& port,
                               const void* devMode);
bool StoreDeviceMode(const std::string& device, const std::string& port, const DeviceMode& mode);

// The built-in setup dialog (device_mode_dialog.cpp); the device-mode hook
// answers first. What it offers:
enum class SetupChoices {
  kPaper,   // paper only (the fax)
  kPage,    // orientation, paper, resolution (PDF)
  kRaster,  // and band height, file format (raster printer)
};
int PromptBuiltInDeviceMode(HWND owner, const std::string& device, SetupChoices choices, DeviceMode& mode);
// The device-mode hook's answer (it may change `mode`); 0 without a hook or
// when it lets the dialog show.
int HookedDeviceModeAnswer(DeviceMode& mode);

// Output (sinks).
std::unique_ptr<PageSink> MakeRasterFileSink(const DeviceMode& mode);
std::unique_ptr<PageSink> MakePdfFileSink(const DeviceMode& mode);
std::unique_ptr<PageSink> MakeFaxSink();
std::unique_ptr<PageSink> MakeCupsSink(const std::string& queue, const DeviceMode& mode);

}  // namespace tessaly
