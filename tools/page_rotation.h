// Turning the page image. The quarter turns build a new image block in
// chunks of source columns, each small enough for two 32 KB work buffers;
// the half turn works in place through the bit-reversal table "FLIPDATA".
//
// Contract:
// - A turn works on a RotationWork: the page image block and a copy of its
//   ImageInfo (stride S, width W, height H; D = 8 x S, the row length in
//   pixels with the bits that fill a row up to its stride). The block holds
//   at least S x H bytes in the page image layout (document/page_image.h).
// - Counter-clockwise (RotateQuarterLeft), old pixel (x, y) goes to
//   (y, D - 1 - x); clockwise (RotateQuarterRight) to (W' - 1 - y, x). The
//   new page has stride S' = ((H + 31) / 32) x 4, width W' = 8 x S' (H
//   rounded up to 32) and height D; the new columns beyond H (left of
//   W' - H clockwise) are paper, the old fill bits become new rows. On
//   success the old block is freed and `work` names the new block and
//   geometry; true.
// - Half (RotateHalf), in place: pixel (x, y) goes to (D - 1 - x, H - 1 - y),
//   so a width that is not a multiple of 16 moves the picture right by
//   D - W pixels. The geometry stays.
// - Failure (false): a block or work buffer that cannot be had, a turned
//   side that would exceed 32767 pixels, a missing "FLIPDATA" resource, or
//   a block that does not hold the image. Nothing has changed then, and
//   nothing was shown: the caller shows "Not enough memory!".
// - Progress through the long-operation calls (platform/base/long_operation.h):
//   begun with "Rotating...", the percentage after each chunk (quarter
//   turns) or each pair of rows (half turn), ended on every return.
// - The work buffers and the new block are movable global blocks, so
//   SetGlobalAllocLimit makes the turns fail as they would without memory.
#pragma once

#include <cstdint>

#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

constexpr uint32_t kRotationBufferBytes = 32768;  // each of the two work buffers
constexpr uint16_t kRotatingText = 56;            // "Rotating..."

struct RotationWork {
  HGLOBAL image = 0;
  ImageInfo info;
};

// How a quarter turn of a page is cut into chunks.
struct QuarterTurnPlan {
  int32_t newStride = 0;      // S'
  int32_t newWidth = 0;       // W' = 8 x S', also the band rows of every chunk
  int32_t newHeight = 0;      // D
  int32_t chunkBytes = 0;     // m: source byte columns of a whole chunk (32768 / S' / 8)
  int32_t chunkCount = 0;     // whole chunks, plus one for a remainder
  int32_t lastChunkBytes = 0; // byte columns of the last chunk (m, or the remainder's)
};

// The plan for `info`, or nullopt-like zeros (newStride 0) when a turned
// side would exceed 32767 pixels or the geometry is not a page's.
QuarterTurnPlan PlanQuarterTurn(const ImageInfo& info);

// Copies byte columns [firstByte, firstByte + bytesPerRow) of every image
// row (stride S, `height` rows) into consecutive rows of `band`, then makes
// rows height .. bandRows - 1 paper (0xFF). `band` holds bandRows x
// bytesPerRow bytes (at most `bandCapacity`); the columns lie within the
// stride; bandRows >= height.
void ExtractBand(uint8_t* band, int32_t bytesPerRow, int32_t bandRows, int32_t firstByte, const uint8_t* image,
                 int32_t stride, int32_t height, uint32_t bandCapacity = kRotationBufferBytes);

bool RotateQuarterLeft(RotationWork& work);
bool RotateQuarterRight(RotationWork& work);
bool RotateHalf(RotationWork& work);

}  // namespace tessaly
