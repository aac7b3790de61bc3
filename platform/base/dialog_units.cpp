/*
 * Converts dialog units to pixels, with MulDiv doing the rounding for both axes.
 */
#include "platform/base/dialog_units.h"

namespace tessaly {

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t p = static_cast<int64_t>(value) * numerator;
  int64_t d = denominator;
  if (d < 0) {
    p = -p;
    d = -d;
  }
  // Half the divisor is added to the magnitude, since integer division truncates: 5 * 6 / 4 gives
  // (30 + 2) / 4 = 8, and -5 gives -8.
  return static_cast<int>(p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d));
}

int DialogBaseUnitX(int lettersWidth, int fallback) {
  // A width of 312 gives 12, then 13 / 2 = 6.
  return lettersWidth > 0 ? (lettersWidth / 26 + 1) / 2 : fallback;
}

RECT DialogUnitsToPixels(const RECT& units, int baseX, int baseY) {
  RECT r;
  r.left = static_cast<int16_t>(MulDiv(units.left, baseX, 4));
  r.right = static_cast<int16_t>(MulDiv(units.right, baseX, 4));
  r.top = static_cast<int16_t>(MulDiv(units.top, baseY, 8));
  r.bottom = static_cast<int16_t>(MulDiv(units.bottom, baseY, 8));
  return r;
}

}  // namespace tessaly
