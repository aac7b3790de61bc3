// The small value types of the Win16 interface the Parts are written against.
//
// Message parameters keep Win16 widths: WPARAM 16 bits, LPARAM 32 bits; a
// point in an LPARAM is two int16 (x low, y high); WM_COMMAND carries the
// command in wParam and the control handle (low) and notification code (high)
// in lParam, as on Windows 3.x.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace tessaly {

using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using UINT = uint16_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

struct POINT {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int16_t cx = 0;
  int16_t cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// right and bottom are exclusive, as for every Windows rectangle.
struct RECT {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

struct MSG {
  HWND hwnd{};
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  uint32_t time = 0;   // milliseconds since start-up
  POINT pt;            // cursor position in screen coordinates
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr uint16_t LOWORD(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HIWORD(uint32_t v) { return static_cast<uint16_t>(v >> 16); }
constexpr LPARAM MAKELPARAM(uint16_t low, uint16_t high) {
  return static_cast<LPARAM>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}
constexpr LPARAM MAKELONG(uint16_t low, uint16_t high) { return MAKELPARAM(low, high); }
constexpr int16_t GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lp))); }
constexpr int16_t GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lp))); }
constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>(c >> 16); }

}  // namespace tessaly
