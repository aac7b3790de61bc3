// Dialog units: the measure of dialog templates, and their pixels.
//
// A dialog's base units come from its font: x is the average width of the
// 52 letters A-Z a-z (their total width halved over 26 and rounded), y the
// font's height (tmHeight). One horizontal dialog unit is a quarter of x,
// one vertical unit an eighth of y; conversions round half away from zero.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

// value * numerator / denominator with a 64-bit product, rounded half away
// from zero; -1 when denominator is 0 (as the platform's MulDiv).
int MulDiv(int value, int numerator, int denominator);

// The x base unit from the total width of the 52 letters; `fallback` (the
// font's average character width) when that width is not positive.
int DialogBaseUnitX(int lettersWidth, int fallback);

RECT DialogUnitsToPixels(const RECT& units, int baseX, int baseY);

}  // namespace tessaly
