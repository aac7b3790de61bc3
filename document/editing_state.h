// The editing state shared by the tools, the Edit and Character commands and
// the panes: which field is being edited, where the input mark is, and the
// working record. One instance for the process (user-interface thread only).
//
// Every writer keeps the three consistent:
// - with a current field, inputMark is that field's frame (client pixels of
//   the form view) and workRecord a copy of its record (page pixels, its
//   text handle the field's own block);
// - without one, inputMark is an insertion bar (left == right) or none
//   (bottom == -1) and workRecord the template of the next field, whose
//   rectangle is the bar in page pixels and whose text handle is 0 until a
//   commit gives it a block;
// - right after typing emptied a field (which deletes it) the mark keeps the
//   deleted field's frame until it next moves.
// Writers: the input data tool, field navigation, the main window's arrow
// keys and the edit panel (tools/gui).
#pragma once

#include <cstdint>

#include "document/field_record.h"
#include "platform/base/win_types.h"

namespace tessaly {

struct EditingState {
  int16_t currentField = -1;               // slot being edited, -1 = none
  RECT inputMark{-1, -1, -1, -1};          // form-view client pixels; none while bottom is -1
  FieldRecord workRecord;                  // the current field's copy, or the next field's template
  bool shiftLock = false;                  // keypad toggles, read as held Shift and Ctrl by
  bool ctrlLock = false;                   // the main window's arrow and Tab handling
  bool typingEnabled = true;               // off while the program replaces the edit text
  int16_t repeatKey = 0;                   // auto-repeating keypad key, 0 = none
  bool repeatFirstTick = false;            // the first (longer) repeat interval is pending
};

EditingState& Editing();
void ResetEditingState();

constexpr int16_t kNoInputMark = -1;  // inputMark.bottom when there is no mark
inline bool HasInputMark(const EditingState& e) { return e.inputMark.bottom != kNoInputMark; }
inline bool HasCurrentField(const EditingState& e) { return e.currentField != -1; }

}  // namespace tessaly
