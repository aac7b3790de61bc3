// The font list from the fonts a device offers (GDI EnumFonts).
#pragma once

#include "platform/base/handles.h"

namespace tessaly {

// Enumerates every face of `ic` and the fonts of each, and builds the font
// list from them with the context's default font's metrics. False when the
// list cannot be built (its message has been shown) or the device offers no
// face.
bool BuildFontListFromDevice(HDC ic);

}  // namespace tessaly
