/*
 * Walks down from the first visible row in fixed steps and keeps the bands that meet the rows
 * being repainted.
 */
#include "view/page_bands.h"

#include <algorithm>

namespace tessaly {

int32_t PageBandRows(int32_t stride) {
  if (stride <= 0) return 0;
  return std::max<int32_t>(1, kPageBandBytes / stride);
}

std::vector<PageBand> PageBandsToPaint(int32_t stride, int32_t height, int32_t scrollY, int32_t updateTop,
                                       int32_t updateBottom) {
  std::vector<PageBand> bands;
  const int32_t step = PageBandRows(stride);
  if (step == 0 || height <= 0) return bands;
  // A stride of 100 gives 163 rows a band, so from scroll row 10 the bands start at 10, 173, 336.
  for (int32_t y = std::max<int32_t>(scrollY, 0); y < height; y += step) {
    if (y + step < updateTop) continue;
    if (updateBottom < y) break;
    bands.push_back(PageBand{y, std::min(step, height - y)});
  }
  return bands;
}

}  // namespace tessaly
