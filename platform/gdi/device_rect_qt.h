// Logical -> device conversion of rectangles and points by the context's
// mapping (the rule of raster_mapping.h). Internal to platform/gdi.
#pragma once

#include <QRect>
#include <algorithm>

#include "platform/gdi/gdi_state_qt.h"

namespace tessaly {

// [left, right) x [top, bottom) in logical units -> the device pixels that
// show any of its pixels (AxisMapping::coverEnd); the corners are sorted
// first, so an inverted rectangle covers the same pixels.
inline QRect DeviceRect(const DcState& s, int left, int top, int right, int bottom) {
  int l = std::min(left, right), r = std::max(left, right);
  int t = std::min(top, bottom), b = std::max(top, bottom);
  int x0 = s.mapX.toDevice(l), x1 = s.mapX.coverEnd(l, r);
  int y0 = s.mapY.toDevice(t), y1 = s.mapY.coverEnd(t, b);
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

inline QPoint DevicePoint(const DcState& s, int x, int y) {
  return QPoint(s.mapX.toDevice(x), s.mapY.toDevice(y));
}

}  // namespace tessaly
