#include "document/editing_state.h"

namespace tessaly {

EditingState& Editing() {
  static EditingState instance;
  return instance;
}

void ResetEditingState() { Editing() = EditingState{}; }

}  // namespace tessaly
