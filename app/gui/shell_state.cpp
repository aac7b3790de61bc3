/*
 * Holds the one shell state, built on first use, and registers its reset for the window-parts
 * stage.
 */
#include "app/gui/shell_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

ShellState& State() {
  static ShellState state;
  return state;
}

}  // namespace

ShellState& Shell() { return State(); }

void ResetShellState() { State() = ShellState{}; }

namespace {

const StateReset kReset{"shell state", ResetStage::WindowParts, ResetShellState};

}  // namespace

}  // namespace tessaly
