// Where a click on paper puts the insertion bar of a new field, and how large
// the new field's font is: the input data tool's use of box detection.
//
// All rectangles and points are page pixels. A detected box is used only when
// detection found one (kind 1 or 2), it meets no existing field, and it is at
// least 25 pixels high and wide. A closed box (kind 2) no larger than 70 x 70
// is a check box. A larger closed box is shrunk by 8 pixels on every side and
// its text line is centred on a font height chosen from the current one: kept
// when it lies within [defaultFontHeight, 2 x defaultFontHeight], else
// defaultFontHeight with the default face; the box height used for centring is
// the height before the shrink, so the line sits 8 pixels below the centre. A
// rule (kind 1) and a check box give the box's own height. The bar (an empty
// rectangle, left = right) then stands 4 pixels above the box's bottom with
// the font's height. Without a usable box the bar ends at the click point,
// as high as the current font.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

constexpr int32_t kMinUsableBoxSide = 25;
constexpr int32_t kCheckBoxMaxSide = 70;
constexpr int32_t kBoxTextInset = 8;
constexpr int32_t kBarAboveBoxBottom = 4;

struct BarRequest {
  int kind = 0;              // DetectFieldBox's BoxKind: 0 none, 1 rule, 2 closed box
  RECT detected{};           // the detected rectangle (when kind is not 0)
  bool meetsField = false;   // the detected rectangle meets an existing field
  POINT click{};             // the click in page pixels
  int16_t currentHeight = 0; // currentFont.lfHeight
  int16_t defaultHeight = 0; // defaultFontHeight
  int32_t resolution = 0;    // the larger of xDpi and yDpi
};

struct BarPlan {
  bool boxUsed = false;          // the detected box placed the bar
  bool checkBox = false;         // a small closed box: filled with the check text at once
  bool takeDefaultFace = false;  // the current face becomes the default face
  int16_t fontHeight = 0;        // the new lfHeight of currentFont and workRecord
  int16_t pointSize = 0;         // currentPointSize for fontHeight (boxUsed only)
  RECT bar{};                    // the insertion bar
  RECT intoView{};               // a line along the box's left edge to bring into view (boxUsed only)
};

BarPlan PlanBar(const BarRequest& request);

}  // namespace tessaly
