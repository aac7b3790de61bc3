// The three-dimensional dialog look.
//
// Our dialogs are Qt widgets and already have the desktop's own look, so
// registering for the 3-D look changes nothing: the three calls keep their
// place in start-up, shutdown and around the scanner's dialogs, do nothing
// and report success. They may be called in any order and any number of
// times.
#pragma once

#include "platform/base/handles.h"

namespace tessaly {

bool Ctl3dRegister(HINSTANCE instance);
bool Ctl3dAutoSubclass(HINSTANCE instance);
bool Ctl3dUnregister(HINSTANCE instance);

}  // namespace tessaly
