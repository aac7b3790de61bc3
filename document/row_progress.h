// Progress of the image readers: the share of rows done after each row.
#pragma once

#include <cassert>
#include <cstdint>

#include "platform/base/long_operation.h"
#include "resources/string_ids.h"

namespace tessaly {

// The status-bar text the readers show while they work ("Open form...").
constexpr uint16_t kOpenFormText = kStringOpenFormProgress;

// After row `row` (0-based) of `height` (> 0) the progress is
// (row + 1) x 100 / height, so the last row reports 100. ShowProgress passes
// on only changes, so the calls between two changes are left out here: one
// comparison a row instead of a division.
class RowProgress {
public:
  explicit RowProgress(int32_t height) : height_(height) { assert(height > 0); }

  void rowDone(int32_t row) {
    if (row + 1 >= next_) advance(row);
  }

private:
  void advance(int32_t row) {
    int64_t percent = (int64_t(row) + 1) * 100 / height_;
    ShowProgress(int(percent));
    next_ = int32_t(((percent + 1) * height_ + 99) / 100);  // first row count giving percent + 1
  }

  int32_t height_;
  int32_t next_ = 0;
};

}  // namespace tessaly
