// Logical -> device conversion of rectangles and points by the context's
// mapping (the rule of raster_mapping.h). Internal to platform/gdi.
#pragma once

#include <QRect>
#include <algorithm>

#include "platform/gdi/gdi_state_qt.h"

namespace tessaly {

// [left, right) x [top, bottom) in logical units -> device pixels; the
// corners are sorted first, so an inverted rectangle covers the same pixels.
inline QRect DeviceRect(const DcState& s, int left, int top, int right, int bottom) {
  int x0 = s.mapX.toDevice(std::min(left, right)), x1 = s.mapX.toDevice(std::max(left, right));
  int y0 = s.mapY.toDevice(std::min(top, bottom)), y1 = s.mapY.toDevice(std::max(top, bottom));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

inline QPoint DevicePoint(const DcState& s, int x, int y) {
  return QPoint(s.mapX.toDevice(x), s.mapY.toDevice(y));
}

}  // namespace tessaly
