#include "document/editing_state.h"

namespace tessaly {

EditingState& Editing() {
  static EditingState instance;
  return instance;
}

void ResetEditingState() { Editing() = EditingState{}; }

InputToolState& InputTool() {
  static InputToolState instance;
  return instance;
}

void ResetInputToolState() { InputTool() = InputToolState{}; }

}  // namespace tessaly
