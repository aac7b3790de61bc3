#include "app/app_globals.h"

namespace tessaly {

AppGlobals& App() {
  static AppGlobals instance;
  return instance;
}

void ResetAppGlobals() { App() = AppGlobals{}; }

}  // namespace tessaly
