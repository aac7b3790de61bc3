// The bands in which the form view copies the page image: at most 16 KB of
// bitmap bits each, from the first row in view (the scroll row, or 0 above
// the page) down, and only those that meet the rows being repainted.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaly {

constexpr int32_t kPageBandBytes = 16384;

struct PageBand {
  int32_t top = 0;   // first page row
  int32_t rows = 0;  // > 0
  friend bool operator==(const PageBand&, const PageBand&) = default;
};

// Rows per band: 16384 / stride (at least 1); 0 for a stride <= 0.
int32_t PageBandRows(int32_t stride);

// Bands of `bandRows` = PageBandRows(stride) rows starting at max(scrollY, 0)
// and stepping down the page (`height` rows); a band is kept when its end
// (top + bandRows) reaches `updateTop` and its top is not below
// `updateBottom` (page rows of the update rectangle), and the walk stops at
// the first band below it. The last band is cut at the page's bottom. None
// for a stride or height <= 0.
std::vector<PageBand> PageBandsToPaint(int32_t stride, int32_t height, int32_t scrollY, int32_t updateTop,
                                       int32_t updateBottom);

}  // namespace tessaly
