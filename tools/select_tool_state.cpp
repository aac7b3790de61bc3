/*
 * Keeps one mouse state, created on first use; a reset assigns defaults into that same object, so
 * references stay valid.
 */
#include "tools/select_tool_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

SelectToolState& SelectTool() {
  static SelectToolState instance;
  return instance;
}

void ResetSelectToolState() { SelectTool() = SelectToolState{}; }

namespace {

const StateReset kReset{"select field tool state", ResetStage::Subsystems, ResetSelectToolState};

}  // namespace

}  // namespace tessaly
