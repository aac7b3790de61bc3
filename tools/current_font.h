// Resetting the current font from the settings and a device context's
// default font.
#pragma once

#include <cstdint>

#include "resources/settings_keys.h"

namespace tessaly {

// What the reset takes from the text metrics of the device context it is
// given (the reference device when the font list is built, the form view's
// context after New and Open). The caller reads them; the core has no device.
struct DeviceFontMetrics {
  int16_t weight = 400;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t pitchAndFamily = 0;
};

// defaultFace = "DefFont" (default string 62); defaultFontHeight = "DefSize"
// (default 12) x R / 72, truncated, R = the larger of the form's xDpi and
// yDpi; currentFont = that height, width, escapement and orientation 0,
// weight, italic, underline, strike-out, character set and pitch and family
// from `metrics`, precisions 0, quality 2, the default face;
// currentPointSize = the nearest points of that height. Spacings and the face
// index are kept. Callers that keep the weight put it back afterwards.
void ResetCurrentFont(const DeviceFontMetrics& metrics);

}  // namespace tessaly
