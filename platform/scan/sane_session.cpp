/*
 * Counts the users of one libsane session, so that the first start initialises the library and the
 * last stop exits it. The count is a plain int without a lock, so calls must not overlap.
 */
#include "platform/scan/sane_session.h"

#include <sane/sane.h>

namespace tessaly {
namespace {

int& SessionUsers() {
  static int users = 0;
  return users;
}

}  // namespace

bool StartSane() {
  int& users = SessionUsers();
  if (users == 0) {
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return false;
  }
  // Counted only after a successful init, so a failed start leaves nothing to stop.
  ++users;
  return true;
}

void StopSane() {
  int& users = SessionUsers();
  if (users == 0) return;
  if (--users == 0) sane_exit();
}

bool SaneStarted() { return SessionUsers() > 0; }

std::vector<SaneDeviceListing> ListSaneDevices() {
  std::vector<SaneDeviceListing> listing;
  if (!SaneStarted()) return listing;
  const SANE_Device** devices = nullptr;
  if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return listing;
  auto text = [](SANE_String_Const s) { return std::string(s ? s : ""); };
  // The array ends with a null pointer. Its strings belong to the library, hence the copies.
  for (const SANE_Device** device = devices; *device; ++device) {
    if (!(*device)->name || !*(*device)->name) continue;
    listing.push_back({text((*device)->name), text((*device)->vendor), text((*device)->model), text((*device)->type)});
  }
  return listing;
}

}  // namespace tessaly
