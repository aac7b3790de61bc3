/*
 * Turns a page image by a quarter or a half turn. A quarter turn is planned from the geometry;
 * then each chunk of source byte columns is copied into a band, turned into a second buffer and
 * appended to a new block, and the work struct takes over that block and its geometry only after
 * the last chunk. The half turn needs no second image: it swaps rows from both ends towards the
 * middle through the flip table. Both check that the block holds the image before reading it.
 */
#include "tools/page_rotation.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "document/locked_block.h"
#include "document/page_geometry.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/resource_registry.h"
#include "resources/resource_ids.h"
#include "tools/band_transpose.h"
#include "tools/span_flip.h"

namespace tessaly {
namespace {

constexpr uint8_t kPaperByte = 0xFF;
constexpr uint32_t kFlipTableEntries = 256;

// Rows are copied 16 bytes at a time where the copy may run on into the
// next row (it is overwritten by that row, or by the paper fill).
constexpr int32_t kWideCopy = 16;

int Percent(int32_t done, int32_t steps) { return int(int64_t(done) * 100 / steps); }

// Byte column where counter-clockwise chunk `index` begins: from the right
// end of the rows leftwards, the remainder chunk at 0.
int32_t LeftChunkStart(const QuarterTurnPlan& plan, int32_t stride, int32_t index) {
  const bool remainder = index == plan.chunkCount - 1 && plan.lastChunkBytes != plan.chunkBytes;
  if (remainder) return 0;
  // With stride 216 and 14-byte chunks, chunk 0 starts at byte 202 and chunk 14 at byte 6; the
  // 6-byte remainder chunk then takes bytes 0 to 5.
  return std::max(stride - (index + 1) * plan.chunkBytes, 0);
}

bool QuarterTurn(RotationWork& work, bool left) {
  LongOperation progress(kRotatingText);
  const QuarterTurnPlan plan = PlanQuarterTurn(work.info);
  if (plan.newStride == 0 || !PageBlockHolds(work.image, work.info)) return false;
  const uint32_t newBytes = uint32_t(plan.newStride) * uint32_t(plan.newHeight);
  // Every byte of the new block is written by the chunks.
  HGLOBAL fresh = GlobalAlloc(GMEM_MOVEABLE, newBytes);
  ScratchBlock band(kRotationBufferBytes);
  ScratchBlock turned(kRotationBufferBytes);
  LockedBlock source(work.image);
  if (!fresh || !band || !turned || !source) {
    // Nothing in work has been altered yet, so releasing the new block leaves the caller's page as
    // it was.
    if (fresh) GlobalFree(fresh);
    return false;
  }
  {
    LockedBlock target(fresh);
    const int32_t stride = work.info.stride;
    uint8_t* next = target.data();
    for (int32_t index = 0; index < plan.chunkCount; ++index) {
      const int32_t bytes = index == plan.chunkCount - 1 ? plan.lastChunkBytes : plan.chunkBytes;
      // New rows are appended from the top down. A left turn brings the old right edge to the top,
      // so its chunks run from right to left; a right turn starts at the left edge.
      const int32_t first = left ? LeftChunkStart(plan, stride, index) : index * plan.chunkBytes;
      ExtractBand(band.data(), bytes, plan.newWidth, first, source.data(), stride, work.info.height);
      if (left)
        TurnBandLeft(band.data(), plan.newWidth, bytes, turned.data());
      else
        TurnBandRight(band.data(), plan.newWidth, bytes, turned.data());
      const size_t chunkOut = size_t(bytes) * 8 * size_t(plan.newStride);
      std::memcpy(next, turned.data(), chunkOut);
      next += chunkOut;
      ShowProgress(Percent(index + 1, plan.chunkCount));
    }
    assert(next == target.data() + newBytes);
  }
  GlobalFree(work.image);
  work.image = fresh;
  work.info.stride = int16_t(plan.newStride);
  work.info.width = int16_t(plan.newWidth);
  work.info.height = int16_t(plan.newHeight);
  return true;
}

}  // namespace

QuarterTurnPlan PlanQuarterTurn(const ImageInfo& info) {
  if (!IsUsablePageGeometry(info)) return {};
  QuarterTurnPlan plan;
  plan.newStride = (info.height + 31) / 32 * 4;
  plan.newWidth = plan.newStride * 8;
  plan.newHeight = info.stride * 8;
  if (plan.newWidth > kMaxPageSide || plan.newHeight > kMaxPageSide) return {};
  // The side limit keeps newStride at 4092 or less, so at least 8 new rows fit and chunkColumns
  // cannot be 0. Stride 216 and height 2200 give newStride 276, 118 rows and 14-byte chunks of 112
  // columns; 1728 is 15 x 112 + 48, so there are 16 chunks, the last of 6 bytes.
  const int32_t newRowsInBuffer = int32_t(kRotationBufferBytes) / plan.newStride;  // c
  const int32_t chunkColumns = newRowsInBuffer / 8 * 8;                              // e
  plan.chunkBytes = newRowsInBuffer / 8;                                             // m
  const int32_t remainder = plan.newHeight % chunkColumns;                           // f
  plan.chunkCount = plan.newHeight / chunkColumns + (remainder ? 1 : 0);
  plan.lastChunkBytes = remainder ? remainder / 8 : plan.chunkBytes;
  return plan;
}

void ExtractBand(uint8_t* band, int32_t bytesPerRow, int32_t bandRows, int32_t firstByte, const uint8_t* image,
                 int32_t stride, int32_t height, uint32_t bandCapacity) {
  assert(bytesPerRow > 0 && firstByte >= 0 && firstByte + bytesPerRow <= stride && bandRows >= height);
  assert(uint64_t(bandRows) * uint64_t(bytesPerRow) <= bandCapacity);
  const size_t rowBytes = size_t(bytesPerRow);
  const size_t imageBytes = size_t(stride) * size_t(height);
  const uint8_t* from = image + firstByte;
  uint8_t* to = band;
  for (int32_t y = 0; y < height; ++y, from += stride, to += rowBytes) {
    const size_t read = size_t(from - image);
    const size_t written = size_t(to - band);
    // The bounds stop the 16-byte copy from reading past the image or writing past the buffer;
    // near either end the exact copy takes over. When bandRows equals height, the last row's spill
    // lands beyond the band but within bandCapacity.
    if (rowBytes <= size_t(kWideCopy) && read + kWideCopy <= imageBytes && written + kWideCopy <= bandCapacity)
      std::memcpy(to, from, kWideCopy);
    else
      std::memcpy(to, from, rowBytes);
  }
  std::memset(to, kPaperByte, size_t(bandRows - height) * rowBytes);
}

bool RotateQuarterLeft(RotationWork& work) { return QuarterTurn(work, true); }

bool RotateQuarterRight(RotationWork& work) { return QuarterTurn(work, false); }

bool RotateHalf(RotationWork& work) {
  LongOperation progress(kRotatingText);
  const HRSRC resource = FindResource(HINSTANCE{}, kFlipTableName, RT_RCDATA);
  if (!resource || SizeofResource(HINSTANCE{}, resource) < kFlipTableEntries) return false;
  if (!PageBlockHolds(work.image, work.info)) return false;
  const HGLOBAL tableBlock = LoadResource(HINSTANCE{}, resource);
  const uint8_t* table = static_cast<const uint8_t*>(LockResource(tableBlock));
  if (!table) {
    FreeResource(tableBlock);
    return false;
  }
  {
    LockedBlock page(work.image);
    const size_t stride = size_t(work.info.stride);
    const int32_t height = work.info.height;
    const int32_t steps = (height + 1) / 2;  // the row pairs, and a middle row
    for (int32_t y = 0; y < height / 2; ++y) {
      FlipSpans(page.data() + size_t(y) * stride, page.data() + size_t(height - 1 - y) * stride, stride, table);
      ShowProgress(Percent(y + 1, steps));
    }
    // The middle row of an odd height is its own partner, and FlipSpans needs two separate spans.
    // With height 5 the pairs show 33 and 66 percent, and this row 100.
    if (height % 2) {
      FlipSpanInPlace(page.data() + size_t(height / 2) * stride, stride, table);
      ShowProgress(100);
    }
  }
  GlobalUnlock(tableBlock);
  FreeResource(tableBlock);
  return true;
}

}  // namespace tessaly
