/*
 * Keeps the scanning state and the shell's hooks as function-local statics, built on first use,
 * and registers one reset that empties both.
 */
#include "scan/twain_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

TwainState& Twain() {
  static TwainState state;
  return state;
}

ScanHooks& ScanShell() {
  static ScanHooks hooks;
  return hooks;
}

void ResetTwainState() {
  Twain() = TwainState{};
  ScanShell() = ScanHooks{};
}

namespace {

const StateReset kReset{"scanning state", ResetStage::Subsystems, ResetTwainState};

}  // namespace

}  // namespace tessaly
