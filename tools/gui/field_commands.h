// The Field menu (commands 180-186, also sent by Tab, Shift+Tab, the keypad
// and the posted re-sort after every add and move) and the form view's
// navigation requests.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"
#include "platform/window/messages.h"

namespace tessaly {

// The form view's navigation requests (messages to the form view).
constexpr UINT PM_PREVIOUS_FIELD = WM_USER + 101;  // 1125
constexpr UINT PM_NEXT_FIELD = WM_USER + 102;      // 1126
constexpr UINT PM_FIRST_FIELD = WM_USER + 103;     // 1127
constexpr UINT PM_LAST_FIELD = WM_USER + 104;      // 1128

// Commands 180..186; others do nothing.
void FieldCommand(uint16_t command);

// The form view's handling of a navigation request: the mark erased, the
// step taken (the current field moves only when it succeeds), the field
// reached brought into view and opened for editing, the mark drawn.
void NavigateToField(UINT request);

}  // namespace tessaly
