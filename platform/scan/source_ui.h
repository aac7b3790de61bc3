// The windows of the source manager and of a SANE source, which the window
// layer provides (platform/scan_dialogs): the source selection dialog and the
// scanner's own dialog. Without them (the command line) selection is
// cancelled and a source can only be enabled without its dialog; tests put
// their own in.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/scan/data_source.h"

namespace tessaly {

class SaneDevice;

// The selection dialog, run modally over `parent`: `list` gives the sources
// (it may be slow; it may run on another thread while the dialog shows,
// but the dialog returns only after it has);
// `preselected` names the one to start on. The chosen device name, or
// nullopt when the user cancels.
using SourceSelectionUi = std::function<std::optional<std::string>(
    HWND parent, const std::string& preselected, std::function<std::vector<SourceListing>()> list)>;

// What the scanner's dialog works with: the device's settings (through
// scan_settings.h) and the scan itself. User-interface thread only.
class ScannerControls {
public:
  virtual ~ScannerControls() = default;
  virtual std::string Title() const = 0;  // "Vendor Model (device name)"
  virtual SaneDevice& Device() = 0;
  virtual bool Reading() const = 0;       // a scan is being read
  virtual bool Busy() const = 0;          // reading, or an image waits for the application
  virtual int Percent() const = 0;        // of the scan being read; -1 unknown
  // Something waits for the application (a finished read, an event) that
  // the next message offered to the source hands over.
  virtual bool EventWaiting() const = 0;
  virtual void StartScan() = 0;
  virtual void CancelScan() = 0;
  virtual void RequestClose() = 0;        // the user closed the dialog
};

// The scanner's dialog, modeless, shown while its source is enabled with its
// user interface; destroyed when the source is disabled.
class ScannerDialog {
public:
  virtual ~ScannerDialog() = default;
  // The source's state changed; `message` is the line to show ("" for none).
  virtual void Update(const std::string& message) = 0;
};

using ScannerDialogFactory = std::function<std::unique_ptr<ScannerDialog>(HWND parent, ScannerControls& controls)>;

void SetSourceSelectionUi(SourceSelectionUi ui);
void SetScannerDialogFactory(ScannerDialogFactory factory);
const SourceSelectionUi& SelectionUi();
const ScannerDialogFactory& DialogFactory();

}  // namespace tessaly
