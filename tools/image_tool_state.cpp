/*
 * Keeps the tool's state in one static instance; a reset returns it to idle with marching not
 * permitted.
 */
#include "tools/image_tool_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

ImageToolState& ImageTool() {
  static ImageToolState instance;
  return instance;
}

void ResetImageToolState() { ImageTool() = ImageToolState{}; }

namespace {

const StateReset kReset{"select image tool state", ResetStage::Subsystems, ResetImageToolState};

}  // namespace

}  // namespace tessaly
