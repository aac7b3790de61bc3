// What the command line needs of the source manager beyond the triplets:
// full device names, a source's device options by their SANE names, and
// why an open or a scan failed. User-interface thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/twain.h"
#include "platform/scan/sane_device.h"

namespace tessaly {

// The whole device name of a source the manager listed or opened (a
// ProductName holds only 33 bytes of it); "" for an unknown Id.
std::string SourceDeviceName(TW_UINT32 id);
// Why the last MSG_OPENDS failed, or why the last source closed had failed
// to scan ("" when nothing failed).
std::string SourceManagerFailureText();
// Why the open source's last scan failed; "" when it did not.
std::string SourceFailureText(TW_UINT32 id);
// Sets a device option of an open source that is not enabled yet.
OptionOutcome SetSourceOption(TW_UINT32 id, const std::string& name, const std::string& value);
// Puts an open source that is not enabled yet in its line-art mode, where
// the device has one.
void PreferSourceLineArt(TW_UINT32 id);
// The open source's active options and their values.
std::vector<std::pair<std::string, std::string>> SourceOptions(TW_UINT32 id);

}  // namespace tessaly
