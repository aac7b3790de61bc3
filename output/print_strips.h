// The strips in which a page image goes to a printer that takes the whole
// page: at most 49152 bytes (0xC000) of image rows each, top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaly {

constexpr int32_t kStripBytes = 0xC000;

struct PrintStrip {
  int32_t top = 0;   // first image row
  int32_t rows = 0;  // > 0
  friend bool operator==(const PrintStrip&, const PrintStrip&) = default;
};

// Rows per strip: 49152 / stride, at least 1; 0 for a stride <= 0.
int32_t StripRows(int32_t stride);

// Full strips of StripRows(stride) rows and a last one of the remaining
// rows (none when the height divides evenly). None for a stride or height <= 0.
std::vector<PrintStrip> PrintStrips(int32_t stride, int32_t height);

}  // namespace tessaly
