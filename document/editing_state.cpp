/*
 * Owns the one editing state, built on first use, and registers its return to defaults as a
 * subsystem reset.
 */
#include "document/editing_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

EditingState& Editing() {
  static EditingState instance;
  return instance;
}

void ResetEditingState() { Editing() = EditingState{}; }

namespace {

const StateReset kReset{"editing state", ResetStage::Subsystems, ResetEditingState};

}  // namespace

}  // namespace tessaly
