// A data source as the source manager drives it, and the providers that
// list and open sources: the SANE devices, and any a test adds.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/twain.h"
#include "platform/scan/sane_device.h"

namespace tessaly {

struct SourceListing {
  std::string deviceName;  // unique; the SANE device name for a SANE source
  std::string vendor;
  std::string model;
  std::string type;
};

class DataSource {
public:
  virtual ~DataSource() = default;

  // Every triplet the application addresses to this source (DS_Entry).
  virtual TW_UINT16 Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) = 0;
  // The condition code of the last failed call (DAT_STATUS).
  virtual TW_UINT16 Condition() const = 0;
  // False while enabled: MSG_CLOSEDS must wait for MSG_DISABLEDS.
  virtual bool Closable() const = 0;

  // Beyond the triplets, for headless use: the device's own options (only
  // before the source is enabled) and why its last scan failed.
  virtual OptionOutcome SetDeviceOption(const std::string& name, const std::string&) {
    return OptionOutcome{OptionStatus::kNoSuchOption, "The scanner has no option '" + name + "'.", false};
  }
  virtual std::vector<std::pair<std::string, std::string>> DeviceOptions() const { return {}; }
  virtual std::string FailureText() const { return {}; }
  // Puts the device in its line-art mode where it has one, as the scanner
  // dialog opens (only before the source is enabled); nothing otherwise.
  virtual void PreferLineArt() {}
};

class SourceProvider {
public:
  virtual ~SourceProvider() = default;
  virtual std::vector<SourceListing> List() = 0;
  // Whether `deviceName` is one of this provider's sources (without listing).
  virtual bool Owns(const std::string& deviceName) = 0;
  // nullptr when it cannot be opened; *failure says why, *condition is the
  // TWAIN condition code.
  virtual std::unique_ptr<DataSource> Open(const std::string& deviceName, std::string* failure,
                                           TW_UINT16* condition) = 0;
};

// Adds sources beyond the SANE devices (listed before them) until
// ResetSourceManager.
void RegisterSourceProvider(std::shared_ptr<SourceProvider> provider);

}  // namespace tessaly
