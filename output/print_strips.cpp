/*
 * Divides an image's rows into bands limited by byte count.
 */
#include "output/print_strips.h"

#include <algorithm>

namespace tessaly {

int32_t StripRows(int32_t stride) { return stride <= 0 ? 0 : std::max<int32_t>(1, kStripBytes / stride); }

std::vector<PrintStrip> PrintStrips(int32_t stride, int32_t height) {
  std::vector<PrintStrip> strips;
  const int32_t rows = StripRows(stride);
  if (rows <= 0 || height <= 0) return strips;
  // With a stride of 100, rows is 491, so a height of 1000 gives strips of 491, 491 and 18.
  for (int32_t top = 0; top < height; top += rows) strips.push_back(PrintStrip{top, std::min(rows, height - top)});
  return strips;
}

}  // namespace tessaly
