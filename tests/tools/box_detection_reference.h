// A second, deliberately plain implementation of box detection, for tests
// only. It is written step by step from the detection rules, pixel by pixel,
// without sharing any code with tools/box_detection.*, so that a test can run
// both on the same pages and points and report where they part.
//
// Same contract as tessaly::DetectFieldBox on a PageView: 0 ink / 1 paper,
// ink only inside the bounds (x >= 1, y >= 1, x < stride x 8,
// y < heightLimit), 16-bit coordinates, result edges inclusive and written
// only on success. Unlike the product it keeps no process-wide state.
#pragma once

#include <cstdint>

#include "document/page_image.h"
#include "platform/base/win_types.h"

namespace tessaly::reference {

// Whether (x, y) counts as ink with the bounds above.
bool IsInk(const PageView& page, int16_t heightLimit, int16_t x, int16_t y);

// 0 no box, 1 underline field, 2 closed box.
int DetectFieldBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result);

// The two finders on their own. FindClosedBox returns the bottom of the
// rectangle (0 = no box); FindUnderlineField returns whether it found one.
int16_t FindClosedBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result);
bool FindUnderlineField(const PageView& page, int16_t heightLimit, POINT point, RECT& result);

}  // namespace tessaly::reference
