// Scaling page-image measures to printer pixels. Page measures (field
// rectangles, spacings, font heights) are page-image pixels at imgRes dots
// per inch, the larger of the image's two resolutions; the printer works at
// prnRes, the reference resolution.
#pragma once

#include <cstdint>

#include "document/field_record.h"

namespace tessaly {

// a / b rounded: truncated, plus 1 when the remainder exceeds b / 2. An
// exact half gives the lower value; negative quotients truncate toward zero.
// b must be positive.
int32_t RoundDiv(int32_t a, int32_t b);

// The record as the banding printer draws it: the four rectangle coordinates
// and lfHeight (signed) and both spacings (read as unsigned 16-bit) replaced
// by RoundDiv(value x scale, imgRes), held within the 16-bit range. Nothing
// changes for imgRes <= 0.
void ScaleFieldRecord(FieldRecord& record, int32_t scale, int32_t imgRes);

// The image's resolution used for scaling: the larger of the two.
inline int32_t ImageResolution(int32_t xDpi, int32_t yDpi) { return xDpi > yDpi ? xDpi : yDpi; }

}  // namespace tessaly
