// The scanner's own dialog for a SANE source, for platform/scan only: scan
// mode, resolution, page size or scan area, threshold and paper source where
// the device has them, Scan, Cancel and Close, and a progress bar while the
// device reads. Modeless; the settings go to the device as they change.
#pragma once

#include <memory>

#include "platform/base/handles.h"
#include "platform/scan/source_ui.h"

namespace tessaly {

// Object names tests find the widgets by (all inside the dialog).
constexpr const char* kScannerDialogName = "scannerDialog";
constexpr const char* kScanModeName = "scanMode";
constexpr const char* kResolutionListName = "resolutionList";
constexpr const char* kResolutionBoxName = "resolutionBox";
constexpr const char* kPageSizeName = "pageSize";
constexpr const char* kAreaLeftName = "areaLeft";
constexpr const char* kAreaTopName = "areaTop";
constexpr const char* kAreaWidthName = "areaWidth";
constexpr const char* kAreaHeightName = "areaHeight";
constexpr const char* kThresholdName = "threshold";
constexpr const char* kPaperSourceName = "paperSource";
constexpr const char* kScanProgressName = "scanProgress";
constexpr const char* kScanMessageName = "scanMessage";
constexpr const char* kScanButtonName = "scanButton";
constexpr const char* kCancelButtonName = "cancelButton";
constexpr const char* kCloseButtonName = "closeButton";

// The mode list's entries.
constexpr const char* kLineArtText = "Line art";
constexpr const char* kGreyText = "Grey";
constexpr const char* kColourText = "Colour";

std::unique_ptr<ScannerDialog> MakeScannerDialog(HWND parent, ScannerControls& controls);

}  // namespace tessaly
