/*
 * Keeps one shared view state, built on first use.
 */
#include "view/view_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

ViewState& View() {
  static ViewState instance;
  return instance;
}

// Assigns in place, so references from View() stay valid.
void ResetViewState() { View() = ViewState{}; }

namespace {

const StateReset kReset{"view scale and scroll origin", ResetStage::Subsystems, ResetViewState};

}  // namespace

}  // namespace tessaly
