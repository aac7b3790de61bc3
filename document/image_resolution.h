// Resolutions as image files state them, turned into dots per inch.
//
// Each function returns 0 when the file states no usable resolution: a zero
// numerator, denominator or result, or a value that does not fit int16. The
// callers then keep the resolution in force.
#pragma once

#include <cstdint>

namespace tessaly {

constexpr int16_t kNoResolution = 0;

// A dots-per-inch value, or 0 unless 1..32767.
constexpr int16_t UsableDpi(int64_t dpi) { return dpi >= 1 && dpi <= 32767 ? int16_t(dpi) : kNoResolution; }

// TIFF RATIONAL numerator / denominator (integer division). With the unit
// centimetre the result becomes r x 2.54 rounded to the nearest integer, an
// exact half rounding down (80 -> 203, 79 -> 201, 25 -> 63).
int16_t TiffResolutionDpi(uint32_t numerator, uint32_t denominator, bool centimetre);

// BMP pixels per metre: (ppm x 2.54 + 50) / 100, truncated.
int16_t PelsPerMetreDpi(int32_t pelsPerMetre);

}  // namespace tessaly
