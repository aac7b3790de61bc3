/*
 * Derives the edit box from the panel, and the keys from the edit box and a table. Hit testing
 * goes through the same KeyRect, so both follow any change to the table.
 */
#include "tools/keypad_layout.h"

#include "platform/base/virtual_keys.h"
#include "resources/command_ids.h"

namespace tessaly {
namespace {

constexpr int16_t kEditBoxInset = 8;
constexpr int16_t kEditBoxBottomInset = 28;
constexpr int16_t kKeysBelowBox = 5;
constexpr int16_t kKeysEndBelowBox = 23;

using A = KeyAction;
using C = KeyCondition;

}  // namespace

// The position in this array is the key's index, which also selects its bitmap and help string, so
// reordering rows changes those too. Some neighbours share an edge: offset 400 belongs to
// IDM_PREV_FIELD, because the right edge is exclusive.
const std::array<KeypadKey, kKeypadKeys> kKeypad = {{
    {0, 30, A::ToggleShiftLock, 0, false, C::Always},
    {34, 64, A::ToggleCtrlLock, 0, false, C::Always},
    {70, 88, A::KeyToMainWindow, VK_LEFT, true, C::Always},
    {90, 108, A::KeyToMainWindow, VK_UP, true, C::Always},
    {110, 128, A::KeyToMainWindow, VK_DOWN, true, C::Always},
    {130, 148, A::KeyToMainWindow, VK_RIGHT, true, C::Always},
    {154, 200, A::KeyToEdit, VK_RETURN, false, C::Always},
    {206, 236, A::KeyToMainWindow, VK_PRIOR, false, C::Always},
    {240, 270, A::KeyToMainWindow, VK_NEXT, false, C::Always},
    {274, 304, A::Command, IDM_SELECT_FIELD, false, C::InputMark},
    {308, 338, A::Command, IDM_UNDO, false, C::Always},
    {342, 372, A::Command, IDM_CLEAR, false, C::SomethingToActOn},
    {382, 400, A::Command, IDM_FIRST_FIELD, false, C::Always},
    {400, 418, A::Command, IDM_PREV_FIELD, true, C::Always},
    {418, 436, A::Command, IDM_NEXT_FIELD, true, C::Always},
    {436, 454, A::Command, IDM_LAST_FIELD, false, C::Always},
    {460, 478, A::Command, IDM_CUT, false, C::SomethingToActOn},
    {478, 496, A::Command, IDM_COPY, false, C::SomethingToActOn},
    {496, 514, A::Command, IDM_PASTE, false, C::PastePossible},
}};

RECT EditBoxRect(const RECT& panelClient) {
  // A client area of 600 x 100 at the origin gives (8, 8, 592, 72), which puts the keys at y 77 to
  // 95. Nothing is clamped: a panel less than 36 high yields a bottom above its top.
  return RECT{int16_t(panelClient.left + kEditBoxInset), int16_t(panelClient.top + kEditBoxInset),
              int16_t(panelClient.right - kEditBoxInset), int16_t(panelClient.bottom - kEditBoxBottomInset)};
}

RECT KeyRect(const RECT& editBox, int index) {
  // A bad index gives an empty rectangle, which contains no point.
  if (index < 0 || index >= kKeypadKeys) return RECT{};
  const KeypadKey& key = kKeypad[size_t(index)];
  return RECT{int16_t(editBox.left + key.left), int16_t(editBox.bottom + kKeysBelowBox),
              int16_t(editBox.left + key.right), int16_t(editBox.bottom + kKeysEndBelowBox)};
}

int KeyAtPoint(const RECT& editBox, POINT point) {
  for (int i = 0; i < kKeypadKeys; ++i) {
    const RECT r = KeyRect(editBox, i);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
  }
  // Gaps between keys end here too, such as offset 32, between the keys ending at 30 and starting
  // at 34.
  return -1;
}

}  // namespace tessaly
