/*
 * Opens the default printer and manages the settings its driver works with. The printer's names
 * come from the [windows] device entry or from the caller, and DriverModule loads the driver and
 * calls its EXTDEVICEMODE. Printer().printerDevMode keeps one settings block between calls:
 * CreatePrinterDC discards it when it belongs to another device and fills it when it is missing,
 * and RunPrinterSetup replaces it after a confirmed dialog. ConfigureDevice and DriverSettings
 * work on temporary blocks and leave it alone.
 */
#include "output/gui/printer_setup.h"

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "document/process_globals.h"
#include "output/printer_spec.h"
#include "output/printer_state.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/base/show_message.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/print/driver_modules.h"

namespace tessaly {
namespace {

constexpr uint16_t kCannotCreateDc = 19;      // "Can not create printer DC!"
constexpr uint16_t kDriverNotInstalled = 21;  // "Printer driver not installed!"
constexpr const char* kExtDeviceModeName = "EXTDEVICEMODE";
constexpr HINSTANCE kFirstModuleHandle = 32;  // smaller results are error codes

// The "device" value of [windows], parsed in its own buffer.
class DeviceValue {
public:
  explicit DeviceValue(int size) : buffer_(size_t(size), '\0') {
    GetProfileString("windows", "device", "", buffer_.data(), size);
    // Emptiness is noted before the parse, which works in the same buffer. The object must outlive
    // every use of entry().
    empty_ = buffer_[0] == '\0';
    entry_ = ParsePrinterSpec(buffer_.data());
  }
  bool empty() const { return empty_; }
  const PrinterSpec& entry() const { return entry_; }

private:
  std::vector<char> buffer_;
  bool empty_ = true;
  PrinterSpec entry_{};
};

// A driver module with its EXTDEVICEMODE, released when the object goes.
class DriverModule {
public:
  // LoadLibrary reports failure by a value below 32, not only by zero, so loaded() guards both the
  // lookup and the release.
  explicit DriverModule(const char* driver) : module_(LoadLibrary(DriverModuleName(driver).c_str())) {
    if (loaded()) entry_ = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(module_, kExtDeviceModeName));
  }
  ~DriverModule() {
    if (loaded()) FreeLibrary(module_);
  }
  DriverModule(const DriverModule&) = delete;
  DriverModule& operator=(const DriverModule&) = delete;

  bool loaded() const { return module_ >= kFirstModuleHandle; }
  bool hasDeviceMode() const { return entry_ != nullptr; }

  // Calls entry_ unchecked, so hasDeviceMode() must be true. The blocks are global memory handles
  // and have to stay locked while the driver reads and writes them; a zero handle is passed as a
  // null pointer.
  int deviceMode(HWND owner, HGLOBAL out, const char* device, const char* port, HGLOBAL in, uint16_t mode) const {
    void* outBytes = out ? GlobalLock(out) : nullptr;
    const void* inBytes = in ? GlobalLock(in) : nullptr;
    const int result = entry_(owner, module_, outBytes, device, port, inBytes, nullptr, mode);
    if (in) GlobalUnlock(in);
    if (out) GlobalUnlock(out);
    return result;
  }

  // A zero-filled block of the driver's record size; 0 when it cannot be had.
  HGLOBAL newRecord(HWND owner, const char* device, const char* port) const {
    // With mode 0 the driver only returns the size of its record, which includes its private data.
    // The caller owns the block made from it.
    const int size = entry_(owner, module_, nullptr, device, port, nullptr, nullptr, 0);
    return size > 0 ? GlobalAlloc(GHND, uint32_t(size)) : HGLOBAL{0};
  }

private:
  HINSTANCE module_;
  LPFNDEVMODE entry_ = nullptr;
};

constexpr int kDialogConfirmed = 1;  // IDOK

// For a device of 600 by 300 dots per inch this gives 600.
int LargerResolution(HDC dc) {
  const int x = GetDeviceCaps(dc, LOGPIXELSX);
  const int y = GetDeviceCaps(dc, LOGPIXELSY);
  return x > y ? x : y;
}

}  // namespace

HDC CreatePrinterDC() {
  const DeviceValue value(kPrinterSpecBuffer);
  const PrinterSpec& entry = value.entry();
  PrinterState& printer = Printer();
  // The default printer may have changed since the block was stored, and one driver's record must
  // not be given to another device.
  if (printer.printerDevMode && !DevModeNamesDevice(entry.device)) DiscardPrinterDevMode();

  const void* record = printer.printerDevMode ? GlobalLock(printer.printerDevMode) : nullptr;
  // Without a stored record the driver starts from its own default settings.
  const HDC dc = CreateDC(entry.driver, entry.device, entry.port, record);
  if (record) GlobalUnlock(printer.printerDevMode);
  if (IsNull(dc)) {
    ShowMessage(kCannotCreateDc, nullptr, MB_ICONSTOP);
    return HDC{};
  }
  printer.mergeCopyPrinter = IsMergeCopyPrinter(entry.device);

  const DriverModule driver(entry.driver);
  // A driver without EXTDEVICEMODE can still print, so the context is returned and only the
  // settings step is left out.
  if (!driver.loaded() || !driver.hasDeviceMode()) return dc;
  if (!printer.printerDevMode) {
    const HGLOBAL block = driver.newRecord(App().mainWindow, entry.device, entry.port);
    if (!block) return dc;
    // DM_COPY without input makes the driver write its current settings into the block, which the
    // printer state then owns.
    driver.deviceMode(App().mainWindow, block, entry.device, entry.port, 0, DM_COPY);
    printer.printerDevMode = block;
  }
  printer.printerLandscape = DevModeIsLandscape(printer.printerDevMode);
  return dc;
}

// An information context is enough for asking about the device but cannot print. The stored
// settings are not applied to it.
HDC CreatePrinterIC() {
  const DeviceValue value(kPrinterSpecBuffer);
  if (value.empty()) {
    ShowMessage(kDriverNotInstalled, nullptr, MB_ICONEXCLAMATION);
    return HDC{};
  }
  const PrinterSpec& entry = value.entry();
  const HDC ic = CreateIC(entry.driver, entry.device, entry.port, nullptr);
  if (IsNull(ic)) ShowMessage(kCannotCreateDc, nullptr, MB_ICONEXCLAMATION);
  return ic;
}

void RunPrinterSetup(const ReferenceResolutionChange& onChange) {
  const DeviceValue value(kPrinterSetupSpecBuffer);
  if (value.empty()) {
    ShowMessage(kDriverNotInstalled, nullptr, MB_ICONEXCLAMATION);
    return;
  }
  const PrinterSpec& entry = value.entry();
  // Declared outside the inner block, whose end releases the driver module before CreatePrinterDC
  // loads it again.
  bool confirmed = false;
  {
    const DriverModule driver(entry.driver);
    if (!driver.loaded()) {
      ShowMessage(kDriverNotInstalled, nullptr, MB_ICONEXCLAMATION);
      return;
    }
    if (!driver.hasDeviceMode()) return;
    PrinterState& printer = Printer();
    // The settings chosen apply to this program only: no DM_UPDATE.
    uint16_t mode = DM_PROMPT | DM_COPY;
    // The stored settings are the input, so the dialog opens with the earlier choices instead of
    // the driver's defaults.
    if (printer.printerDevMode) mode |= DM_MODIFY;
    const HGLOBAL block = driver.newRecord(App().mainWindow, entry.device, entry.port);
    if (!block) return;
    confirmed = driver.deviceMode(App().mainWindow, block, entry.device, entry.port, printer.printerDevMode, mode) ==
                kDialogConfirmed;
    if (confirmed) {
      // The old block was the input of the call above, so it can go only now. After a cancel the
      // new block is freed and the old settings stay in force.
      DiscardPrinterDevMode();
      printer.printerDevMode = block;
    } else {
      GlobalFree(block);
    }
  }
  if (!confirmed) return;

  const HDC dc = CreatePrinterDC();
  if (IsNull(dc)) return;
  const int resolution = LargerResolution(dc);
  if (resolution != Process().referenceDpi) {
    // The new value is stored before the callback, so code that reads it there sees the change.
    // Going from 300 to 600 calls onChange once; an equal resolution skips it. The context passed
    // is deleted right afterwards and must not be kept.
    Process().referenceDpi = static_cast<int16_t>(resolution);
    if (onChange) onChange(dc);
  }
  DeleteDC(dc);
}

void ConfigureDevice(HWND owner, const char* device, const char* driverName, const char* port, bool prompt) {
  const DriverModule driver(driverName);
  if (!driver.loaded() || !driver.hasDeviceMode()) return;
  // DM_UPDATE makes the driver save the settings as the system's defaults, so other programs see
  // them too, unlike the choices in RunPrinterSetup.
  const uint16_t mode = DM_UPDATE | DM_COPY | (prompt ? DM_PROMPT : 0);
  const HGLOBAL block = driver.newRecord(owner, device, port);
  if (!block) return;
  driver.deviceMode(owner, block, device, port, 0, mode);
  Printer().printerLandscape = DevModeIsLandscape(block);
  GlobalFree(block);
}

// Returns a copy of the driver's current settings, or an empty vector when the driver, its entry
// point, the memory or the call fails.
std::vector<uint8_t> DriverSettings(const char* driverName, const char* device, const char* port) {
  const DriverModule driver(driverName);
  if (!driver.loaded() || !driver.hasDeviceMode()) return {};
  const HGLOBAL block = driver.newRecord(App().mainWindow, device, port);
  if (!block) return {};
  std::vector<uint8_t> record;
  // No dialog appears without DM_PROMPT, but the driver reports success with the same IDOK value.
  if (driver.deviceMode(App().mainWindow, block, device, port, 0, DM_COPY) == kDialogConfirmed) {
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    // GlobalSize can exceed the size requested, so the copy may end with a few bytes beyond the
    // driver's record.
    record.assign(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
  }
  GlobalFree(block);
  return record;
}

}  // namespace tessaly
