// SANE's own front end, scanimage, as the independent reference for a scan:
// the same device and settings, its PBM read back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "resources/samples/mono_page.h"

namespace tessaly::test {

// Runs scanimage on `device` with `options` (as --NAME=VALUE; "tl-x",
// "tl-y", "br-x", "br-y" become its -l, -t, -x, -y, the last two as sizes)
// and returns the page it wrote (1 = white); width 0 when it failed.
MonoPage ScanimagePage(const std::string& device, const std::vector<std::pair<std::string, std::string>>& options);

// A raw PBM (P4) with comments, as scanimage writes it; width 0 when unreadable.
MonoPage ReadPbmWithComments(const std::string& path);

}  // namespace tessaly::test
