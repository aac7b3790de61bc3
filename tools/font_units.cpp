/*
 * Adds half the divisor before each integer division, so 12 points at 300 dpi give 50 pixels and
 * 50 pixels give 12 points back.
 */
#include "tools/font_units.h"

#include <algorithm>

#include "document/form_document.h"

namespace tessaly {

int32_t HeightFromPoints(int32_t points, int32_t resolution) {
  return resolution > 0 ? (points * resolution + 36) / 72 : 0;
}

int32_t PointsFromHeight(int32_t height, int32_t resolution) {
  return resolution > 0 ? (height * 72 + resolution / 2) / resolution : 0;
}

int32_t FontResolution() { return std::max<int32_t>(Doc().xDpi, Doc().yDpi); }

}  // namespace tessaly
