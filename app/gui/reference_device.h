// The reference device: an information context of the default printer, to
// which every page and font measurement refers. Until a printer subsystem
// provides real drivers, the default printer is a built-in 300 dpi
// monochrome letter-size printer.
#pragma once

#include "platform/base/handles.h"

namespace tessaly {

constexpr int kBuiltInPrinterDpi = 300;

// CreateIC for the default printer; none when it cannot be made.
HDC CreateReferenceDevice();

}  // namespace tessaly
