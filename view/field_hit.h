// Finding fields by place, walking the field list from its tail so that
// where fields overlap the later one (painted on top) wins. Page pixels.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

// The last live field in list order whose rectangle, grown by 2 pixels on
// every side, contains `point` (left and top inclusive, right and bottom
// exclusive); -1 when none does or there is no field table.
int16_t FieldAtPoint(POINT point);

// 1 when a live field after `index` in list order has a rectangle meeting
// `rect` (a non-empty intersection), else 0. `index` -1 tests every live
// field.
int OverlapsLaterField(const RECT& rect, int16_t index);

}  // namespace tessaly
