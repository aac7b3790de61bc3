// The font list from the fonts a device offers (GDI EnumFonts).
#pragma once

#include "platform/base/handles.h"

namespace tessaly {

// Enumerates every face of `ic` and the fonts of each, and builds the font
// list from them with the context's default font's metrics. False when the
// list cannot be built or the device offers no face. The build's message
// ("Not enough memory!" when the list cannot be made or grow) is shown here.
bool BuildFontListFromDevice(HDC ic);

}  // namespace tessaly
