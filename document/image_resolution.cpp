/*
 * Converts the resolutions stated in image files with 64-bit products, so nothing overflows before
 * UsableDpi checks the range.
 */
#include "document/image_resolution.h"

namespace tessaly {

int16_t TiffResolutionDpi(uint32_t numerator, uint32_t denominator, bool centimetre) {
  if (denominator == 0) return kNoResolution;
  int64_t r = numerator / denominator;
  if (centimetre) {
    int64_t hundredths = r * 254;  // r x 2.54 in hundredths, exact
    // For 79 the product is 20066: 200 and a remainder of 66, which rounds up to 201.
    r = hundredths / 100 + (hundredths % 100 > 50 ? 1 : 0);
  }
  return UsableDpi(r);
}

int16_t PelsPerMetreDpi(int32_t pelsPerMetre) {
  if (pelsPerMetre <= 0) return kNoResolution;
  // Adding 5000 rounds to the nearest integer: 2835 gives 725090 / 10000 = 72.
  return UsableDpi((int64_t(pelsPerMetre) * 254 + 5000) / 10000);
}

}  // namespace tessaly
