/*
 * Builds the shared settings on first use, so static-initialization order does not matter.
 */
#include "document/process_globals.h"

#include "platform/base/state_reset.h"

namespace tessaly {

ProcessGlobals& Process() {
  static ProcessGlobals instance;
  return instance;
}

// Assigns in place, so references already held stay valid.
void ResetProcessGlobals() { Process() = ProcessGlobals{}; }

namespace {

const StateReset kReset{"process metrics and settings", ResetStage::Settings, ResetProcessGlobals};

}  // namespace

}  // namespace tessaly
