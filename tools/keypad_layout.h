// The edit panel's geometry and its row of 19 on-screen keys: where each key
// lies, what it does, whether it repeats while held and when it may act.
//
// Pixels of the panel's client area. The edit box is the client rectangle
// inset by 8 on the left, top and right and by 28 at the bottom; the keys run
// from 5 to 23 pixels below the edit box, their x ranges (left inclusive,
// right exclusive) counted from the edit box's left edge. Key i shows bitmap
// 160 + i and help string 1100 + i.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

constexpr int kKeypadKeys = 19;
constexpr uint16_t kKeypadFirstBitmap = 160;
constexpr uint16_t kKeypadFirstHelp = 1100;

enum class KeyAction : uint8_t {
  ToggleShiftLock,
  ToggleCtrlLock,
  KeyToMainWindow,  // a key-down of `code` to the main window
  KeyToEdit,        // a key-down of `code` to the edit control
  Command,          // WM_COMMAND `code` to the main window
};

enum class KeyCondition : uint8_t {
  Always,
  InputMark,          // an input mark exists
  SomethingToActOn,   // the active tool holds something Cut, Copy and Clear act on
  PastePossible,      // the active tool can take a paste
};

struct KeypadKey {
  int16_t left;   // from the edit box's left edge
  int16_t right;  // exclusive
  KeyAction action;
  uint16_t code;  // virtual key or command number
  bool repeats;   // acts again every 40 ms after the first 500 ms while held
  KeyCondition condition;
};

extern const std::array<KeypadKey, kKeypadKeys> kKeypad;

constexpr uint32_t kKeyRepeatFirstDelay = 500;  // ms
constexpr uint32_t kKeyRepeatInterval = 40;     // ms

RECT EditBoxRect(const RECT& panelClient);
RECT KeyRect(const RECT& editBox, int index);
// The key under `point` (client pixels), -1 when none.
int KeyAtPoint(const RECT& editBox, POINT point);

}  // namespace tessaly
