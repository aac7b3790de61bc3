// WIN.INI [windows] "device" and [devices] from the system when the file
// leaves them out: the CUPS queues and the built-in devices.
#include <strings.h>

#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "platform/print/cups_queues.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_state_qt.h"

namespace tessaly {
namespace {

const std::vector<ProfileEntry>& BuiltInDevices() {
  static const std::vector<ProfileEntry> devices = {
      {kPdfDevice, std::string(kPdfDriver) + "," + kFilePort},
      {kRasterDevice, std::string(kRasterDriver) + "," + kFilePort},
      {kFaxDevice, std::string(kFaxDriver) + "," + kFaxPort},
  };
  return devices;
}

// Fax queues get a driver name of their own, so the entry itself tells them from printing queues.
std::string QueueDriver(const CupsQueue& q) { return q.fax ? kCupsFaxDriver : kCupsDriver; }

// Gives nothing when the file has its own "device" key; otherwise the default CUPS queue, or the
// PDF device when no queue is marked default. The value reads "name,driver,port".
std::vector<ProfileEntry> DefaultDevice(const std::vector<std::string>& fileKeys) {
  for (const std::string& k : fileKeys) {
    // The length test is needed because comparing six characters alone would also accept longer
    // keys that start with "device".
    if (k.size() == 6 && strncasecmp(k.c_str(), "device", 6) == 0) return {};
  }
  for (const CupsQueue& q : SystemQueues()) {
    if (q.isDefault) return {{"device", q.name + "," + QueueDriver(q) + "," + q.port()}};
  }
  return {{"device", std::string(kPdfDevice) + "," + kPdfDriver + "," + kFilePort}};
}

std::vector<ProfileEntry> Devices(const std::vector<std::string>& fileKeys) {
  std::vector<ProfileEntry> entries;
  // The CUPS queues are added only when the file lists no devices at all, so a file with its own
  // list keeps it. The built-in devices are added in both cases.
  if (fileKeys.empty()) {
    for (const CupsQueue& q : SystemQueues()) entries.push_back({q.name, QueueDriver(q) + "," + q.port()});
  }
  for (const ProfileEntry& e : BuiltInDevices()) entries.push_back(e);
  return entries;
}

}  // namespace

// The suppliers ask SystemQueues on each call and hold no list themselves, so after
// ForgetSystemPrinters they work from whatever it gives next.
void InstallSystemPrinterEntries() {
  SetProfileSupplier("windows", [](const std::vector<std::string>& keys) {
    // Only "device" is supplied; other keys of [windows] are the file's.
    return DefaultDevice(keys);
  });
  SetProfileSupplier("devices", Devices);
}

void ForgetSystemPrinters() { ForgetSystemQueues(); }
void DropSystemPrinters() { ForgetSystemQueues(); }

}  // namespace tessaly
