/*
 * Keeps the drag in one static instance; a reset assigns defaults, so a drag in progress becomes
 * Idle.
 */
#include "tools/input_tool_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

InputToolState& InputTool() {
  static InputToolState instance;
  return instance;
}

void ResetInputToolState() { InputTool() = InputToolState{}; }

namespace {

const StateReset kReset{"input data tool state", ResetStage::Subsystems, ResetInputToolState};

}  // namespace

}  // namespace tessaly
