/*
 * Ignores the instance, keeps no state and always reports success.
 */
#include "platform/ctl3d/ctl3d.h"

namespace tessaly {

bool Ctl3dRegister(HINSTANCE) { return true; }
bool Ctl3dAutoSubclass(HINSTANCE) { return true; }
bool Ctl3dUnregister(HINSTANCE) { return true; }

}  // namespace tessaly
