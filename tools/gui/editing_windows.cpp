#include "tools/gui/editing_windows.h"

namespace tessaly {

EditingWindows& EditWindows() {
  static EditingWindows instance;
  return instance;
}

EditingHooks& EditHooks() {
  static EditingHooks instance;
  return instance;
}

void ResetEditingWindows() {
  EditWindows() = EditingWindows{};
  EditHooks() = EditingHooks{};
}

}  // namespace tessaly
