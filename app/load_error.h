// The one message a failed load gives the user.
#pragma once

#include <cstdint>
#include <string>

namespace tessaly {

// 800 "File $ not found!" and 801 "Can not open $ File!" with $ = path, 802
// "Invalid file format!", 811 "Read data error!", with the exclamation icon;
// any other code shows nothing (whoever failed has already spoken).
void ShowLoadError(int code, const std::string& path);

}  // namespace tessaly
