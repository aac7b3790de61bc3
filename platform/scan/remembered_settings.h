// The settings a scanner's dialog was last used with, kept per device in
// WIN.INI, so the next Acquire starts where the last scan left off: scan
// mode, resolution, scan area, threshold, paper source. A device seen for
// the first time starts in line art where it has it (the program takes
// nothing else).
//
// Section "Scanner <device name>" (characters a section name cannot hold
// become '_'); keys Mode (LineArt, Grey, Colour), Resolution (dpi), Area
// (left,top,width,height in the device's unit), Threshold, Source. A value
// the device no longer takes is skipped. User-interface thread only.
#pragma once

#include <string>

#include "platform/scan/sane_device.h"

namespace tessaly {

void RememberScanSettings(const SaneDevice& device);
// Applies what was remembered for the device (line art when nothing was).
void RestoreScanSettings(SaneDevice& device);

// The WIN.INI section for `deviceName`.
std::string ScanSettingsSection(const std::string& deviceName);

}  // namespace tessaly
