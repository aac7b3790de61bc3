// Box detection: given a clicked point of the page image, find the printed box
// it lies in (closed-box finder) or, failing that, the ruled line at or below
// it (underline finder), and return the rectangle a new field should take.
//
// Contract:
// - Pixels: a 0 bit is ink, a 1 bit paper (the page image layout). Only
//   pixels inside the search bounds can be ink: left 1, top 1, right
//   stride x 8 (exclusive), bottom heightLimit (exclusive). So column 0,
//   row 0 and the rows from heightLimit on are paper, while the pad bits
//   between the image width and the end of each row are tested like pixels.
//   The caller passes heightLimit = image height - 1, so the last row is paper.
// - Coordinates and results are 16-bit; a point anywhere in the 16-bit range,
//   inside or outside the page, is accepted. No pixel outside the page block
//   (stride x height bytes) is ever read, whatever the point or heightLimit.
// - Result rectangles have all four edges inclusive (unlike Windows RECTs):
//   a closed box is the paper inside its lines; an underline field is the area
//   above its rule, with the rule's row as bottom. The rectangle is written
//   only on success; after a failure its contents are unspecified.
// - A detection reads only the page bits, allocates nothing, and shares the
//   process-wide search bounds between the two finders (not re-entrant;
//   user-interface thread only).
#pragma once

#include <cstdint>

#include "document/page_image.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "tools/box_trace.h"

namespace tessaly {

enum BoxKind : int16_t {
  kNoBox = 0,
  kUnderlineField = 1,  // found by the underline finder
  kClosedBox = 2,       // found by the closed-box finder
};

// The bounds every detection sets before either finder runs.
SearchBounds& ActiveSearchBounds();
void ResetSearchBounds();  // all zero: no pixel counts as ink
void SetSearchBounds(int16_t rowBits, int16_t heightLimit);

// 1 if (x, y) lies outside the active search bounds or its bit is 1, else 0.
// `bits` and `rowBits` (stride x 8) must be the block the bounds were set for.
int IsPaperPixel(const uint8_t* bits, int16_t x, int16_t y, int16_t rowBits);

// Sets the search bounds from the page's stride and heightLimit, then tries
// the closed-box finder and, when it finds nothing, the underline finder.
// page.width and page.height are the image's own size (used by the large-box
// rule); page.stride x page.height bytes must be readable at page.bits.
BoxKind DetectFieldBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result);

// The same on a page image block: locks it for the one detection, takes the
// width and height from the open document's imageInfo, and finds nothing
// (kNoBox) when the block is missing or smaller than stride x height.
BoxKind DetectFieldBox(HGLOBAL pageImage, int16_t stride, int16_t heightLimit, POINT point, RECT& result);

// The finders, with the active search bounds. FindClosedBox returns the
// bottom of the rectangle found; 0 means no box (a box whose bottom would be
// row 0 counts as none).
int16_t FindClosedBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result);
bool FindUnderlineField(const PageView& page, int16_t heightLimit, POINT point, RECT& result);

}  // namespace tessaly
