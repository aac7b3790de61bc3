/*
 * Creates the shell globals on first use and resets them in place, so references from App() stay
 * valid.
 */
#include "app/app_globals.h"

#include "platform/base/state_reset.h"

namespace tessaly {

AppGlobals& App() {
  static AppGlobals instance;
  return instance;
}

void ResetAppGlobals() { App() = AppGlobals{}; }

namespace {

const StateReset kReset{"shell handle and settings", ResetStage::Settings, ResetAppGlobals};

}  // namespace

}  // namespace tessaly
