#include "app/gui/shell_state.h"

namespace tessaly {
namespace {

ShellState& State() {
  static ShellState state;
  return state;
}

}  // namespace

ShellState& Shell() { return State(); }

void ResetShellState() { State() = ShellState{}; }

}  // namespace tessaly
