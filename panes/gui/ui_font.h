// The font of the status bar and the character bar: the LOGFONT stored in
// the RCDATA resource "SHOWFONT".
#pragma once

#include "platform/base/handles.h"
#include "platform/base/logfont.h"

namespace tessaly {

// Copies "SHOWFONT" into `font`; false (and `font` untouched) when the
// resource is missing or is not a whole LOGFONT.
bool LoadUiFont(HINSTANCE instance, LOGFONT* font);

}  // namespace tessaly
