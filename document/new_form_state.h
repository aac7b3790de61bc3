// What the Create New Form dialog remembers between its runs (process-wide,
// not saved): the paper row, the unit shown and the page size New reads.
#pragma once

#include <cstdint>

#include "document/new_form_paper.h"

namespace tessaly {

struct NewFormState {
  int16_t newPaperIndex = 0;               // selected row of the paper list
  int32_t newPageWidth = 640;              // pixels at the reference resolution
  int32_t newPageHeight = 480;
  uint16_t newPageUnit = kPaperUnitInch;   // 600 inch, 601 cm, 602 pixel
};

NewFormState& NewForm();
void ResetNewFormState();

}  // namespace tessaly
