// What a banding printer gets of the page image in one band: the image rows
// (portrait, the bands are horizontal) or byte columns (landscape, the bands
// are vertical strips) that fall into the band, how they are stretched from
// image pixels to printer pixels and where they land. Pure arithmetic; the
// band routines of the printing code carry the plans out with bitmaps and
// blits. Band rectangles and offsets are printer pixels; divisions truncate.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

struct BandPage {
  int32_t width = 0;     // W, image pixels
  int32_t height = 0;    // H, image rows
  int32_t stride = 0;    // bytes per image row
  int32_t imgRes = 0;    // image dots per inch
  int32_t prnRes = 0;    // printer dots per inch
  int32_t offsetX = 0;   // printOffsetX, printer pixels
  int32_t offsetY = 0;   // printOffsetY
  int32_t horzRes = 0;   // HORZRES of the printer
};

// Row bands. The band's image rows [sourceRow, sourceRow + rows) become a
// bitmap of `width` x rows, stretched to stretchWidth x stretchHeight; the
// part of it from (sourceX, 0), blitWidth x blitHeight, goes to (destX,
// destY). `rowsDone` afterwards is the next image row.
struct RowBandPlan {
  bool draw = false;
  int32_t sourceRow = 0;
  int32_t rows = 0;
  int32_t stretchWidth = 0;
  int32_t stretchHeight = 0;
  int32_t sourceX = 0;
  int32_t blitWidth = 0;
  int32_t blitHeight = 0;
  int32_t destX = 0;
  int32_t destY = 0;
  int32_t rowsDone = 0;
};

// The plan for `band` when `rowsDone` image rows have been printed (0: the
// first image band is still to come). Nothing is drawn when every row is
// done, when the band lies above the image (rowsDone stays) or when no row
// is left. A negative offsetY skips the image's first rows; the rows taken
// never reach past the image.
RowBandPlan PlanRowBand(const BandPage& page, const RECT& band, int32_t rowsDone);

// Column bands. The image's byte columns [copyColumn, copyColumn + bytes)
// (an even number, within the row) of rows [sourceRow, sourceRow + rows) are
// packed `bytes` apart into a buffer. That buffer as a bitmap of bytes x 8
// by rows is stretched to stretchWidth x clip height, and its part from
// x = leftPad, clip-sized, goes to the clip's corner. Columns and rows are
// counted from the image's corner at (offsetX, offsetY), so every band's
// columns line up with the image whatever the offset. `columnsDone`
// afterwards counts the byte columns printed.
struct ColumnBandPlan {
  bool draw = false;
  RECT clip{};
  int32_t sourceRow = 0;
  int32_t rows = 0;
  int32_t copyColumn = 0;
  int32_t bytes = 0;
  int32_t leftPad = 0;
  int32_t stretchWidth = 0;  // clip width + leftPad + right pad
  int32_t columnsDone = 0;
};

ColumnBandPlan PlanColumnBand(const BandPage& page, const RECT& band, int32_t columnsDone);

// The progress of the band routines in percent: rows done of the image's
// height (row bands), the band's right edge of HORZRES (column bands).
int32_t RowBandProgress(const BandPage& page, int32_t rowsDone);
int32_t ColumnBandProgress(const BandPage& page, const RECT& band);

}  // namespace tessaly
