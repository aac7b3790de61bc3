// The editing state shared by the tools, the Edit and Character commands and
// the panes: which field is being edited, where the input mark is, and the
// working record. One instance for the process (user-interface thread only).
#pragma once

#include <cstdint>

#include "document/field_record.h"
#include "platform/base/win_types.h"

namespace tessaly {

struct EditingState {
  int16_t currentField = -1;               // slot being edited, -1 = none
  RECT inputMark{-1, -1, -1, -1};          // form-view client pixels; none while bottom is -1
  FieldRecord workRecord;                  // the current field's copy, or the next field's template
  bool shiftLock = false;                  // keypad toggles
  bool ctrlLock = false;
  bool typingEnabled = true;               // off while the program replaces the edit text
  int16_t repeatKey = 0;                   // auto-repeating keypad key, 0 = none
  bool repeatFirstTick = false;            // the first (longer) repeat interval is pending
};

EditingState& Editing();
void ResetEditingState();

}  // namespace tessaly
