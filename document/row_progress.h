// Progress of the image readers: the share of rows done after each row.
#pragma once

#include <cstdint>

#include "panes/long_operation.h"

namespace tessaly {

// The status-bar text the readers show while they work ("Open form...").
constexpr uint16_t kOpenFormText = 50;

// After row `row` (0-based) of `height`: (row + 1) x 100 / height, so the
// last row reports 100.
inline void ReportRowProgress(int32_t row, int32_t height) {
  ShowProgress(int((int64_t(row) + 1) * 100 / height));
}

}  // namespace tessaly
