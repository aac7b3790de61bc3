// Point sizes and font heights. Heights are reference-device (page) pixels,
// sizes are points of 1/72 inch; R is the resolution in dots per inch. Both
// directions round to the nearest value (32-bit integer arithmetic).
#pragma once

#include <cstdint>

namespace tessaly {

// (points x R + 36) / 72; 0 when R is not positive.
int32_t HeightFromPoints(int32_t points, int32_t resolution);
// (height x 72 + R / 2) / R; 0 when R is not positive.
int32_t PointsFromHeight(int32_t height, int32_t resolution);

// R of the open form: the larger of its xDpi and yDpi.
int32_t FontResolution();

}  // namespace tessaly
