/*
 * Holds the one shared set of window handles and hooks, created on first use, and registers a
 * reset that empties both.
 */
#include "tools/gui/editing_windows.h"

#include "platform/base/state_reset.h"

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

namespace {

const StateReset kReset{"editing windows", ResetStage::WindowParts, ResetEditingWindows};

}  // namespace

}  // namespace tessaly
