#include "tools/input_tool_state.h"

namespace tessaly {

InputToolState& InputTool() {
  static InputToolState instance;
  return instance;
}

void ResetInputToolState() { InputTool() = InputToolState{}; }

}  // namespace tessaly
