#include "output/print_bands.h"

#include <algorithm>

namespace tessaly {
namespace {

bool Usable(const BandPage& page) {
  return page.width > 0 && page.height > 0 && page.stride > 0 && page.imgRes > 0 && page.prnRes > 0;
}

// Printer pixels covered by a length in image pixels, and back, truncating.
int32_t ToPrinter(const BandPage& page, int32_t imagePixels) { return imagePixels * page.prnRes / page.imgRes; }
int32_t ToImage(const BandPage& page, int32_t printerPixels) { return printerPixels * page.imgRes / page.prnRes; }

// Image rows needed to fill a height in printer pixels: a partly covered row counts.
int32_t RowsCovering(const BandPage& page, int32_t printerPixels) {
  const int32_t scaled = printerPixels * page.imgRes;
  return scaled / page.prnRes + (scaled % page.prnRes != 0 ? 1 : 0);
}

int32_t EvenDown(int32_t v) { return v % 2 != 0 ? v - 1 : v; }
int32_t EvenUp(int32_t v) { return v % 2 != 0 ? v + 1 : v; }

RECT Intersect(const RECT& a, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  RECT r;
  r.left = static_cast<int16_t>(std::max<int32_t>(a.left, left));
  r.top = static_cast<int16_t>(std::max<int32_t>(a.top, top));
  r.right = static_cast<int16_t>(std::min<int32_t>(a.right, right));
  r.bottom = static_cast<int16_t>(std::min<int32_t>(a.bottom, bottom));
  return r;
}

}  // namespace

RowBandPlan PlanRowBand(const BandPage& page, const RECT& band, int32_t rowsDone) {
  RowBandPlan plan;
  plan.rowsDone = rowsDone;
  if (!Usable(page) || rowsDone >= page.height) return plan;
  const bool first = rowsDone == 0;
  const int32_t offYimg = ToImage(page, page.offsetY);

  // On the first band the image starts at offsetY, not at the band's top.
  int32_t bandHeight = band.bottom - band.top;
  if (first && offYimg >= 0) bandHeight = band.bottom - page.offsetY;
  if (bandHeight <= 0) return plan;

  int32_t rows = RowsCovering(page, bandHeight);
  // A negative offset skips the image's first rows.
  const int32_t sourceRow = rowsDone + offYimg < 0 ? rowsDone - offYimg : rowsDone;
  if (sourceRow >= page.height) return plan;
  if (sourceRow + rows > page.height) {
    rows = page.height - sourceRow;
    bandHeight = ToPrinter(page, rows);
  }
  if (rows <= 0) return plan;

  plan.sourceRow = sourceRow;
  plan.rows = rows;
  plan.stretchWidth = ToPrinter(page, page.width);
  plan.stretchHeight = bandHeight;

  int32_t width = plan.stretchWidth;
  if (band.left + page.offsetX + width > band.right) width = band.right - page.offsetX - band.left;
  const int32_t leftEdge = first ? band.left + page.offsetX : page.offsetX;
  if (leftEdge < 0) {
    plan.destX = band.left;
    plan.sourceX = -page.offsetX;
    width -= -page.offsetX;
  } else {
    plan.destX = band.left + page.offsetX;
    plan.sourceX = 0;
  }

  int32_t height = bandHeight;
  if (first) {
    if (page.offsetY + height > band.bottom) height = band.bottom - page.offsetY;
    plan.destY = band.top + page.offsetY < 0 ? band.top : page.offsetY;
  } else {
    plan.destY = band.top;
  }
  plan.blitWidth = width;
  plan.blitHeight = height;
  plan.draw = width > 0 && height > 0;
  plan.rowsDone = std::min(sourceRow + rows, page.height);
  return plan;
}

ColumnBandPlan PlanColumnBand(const BandPage& page, const RECT& band, int32_t columnsDone) {
  ColumnBandPlan plan;
  plan.columnsDone = columnsDone;
  if (!Usable(page)) return plan;

  // The image's rectangle on the printer, cut at the printable area's corner.
  const int32_t imageRight = page.offsetX + ToPrinter(page, page.width);
  const int32_t imageBottom = page.offsetY + ToPrinter(page, page.height);
  RECT clip = Intersect(band, std::max<int32_t>(page.offsetX, 0), std::max<int32_t>(page.offsetY, 0), imageRight,
                        imageBottom);
  if (clip.left >= clip.right || clip.top >= clip.bottom) return plan;

  // Columns and rows are counted from the image's own corner, so the byte
  // columns taken line up with the image wherever the offset puts it.
  const int32_t fromLeft = clip.left - page.offsetX;
  const int32_t fromRight = clip.right - page.offsetX;
  const int32_t sourceRow = ToImage(page, clip.top - page.offsetY);
  const int32_t rows = std::min(RowsCovering(page, clip.bottom - clip.top), page.height - sourceRow);

  // Whole byte columns around the clip, an even number of them so the
  // buffer's rows are word-aligned bitmap rows, and none past the row.
  const int32_t byteLeft = EvenDown(ToImage(page, fromLeft) / 8);
  const int32_t printerPixelsPerByte = 8 * page.prnRes;
  int32_t byteRight = EvenUp((fromRight * page.imgRes + printerPixelsPerByte - 1) / printerPixelsPerByte);
  if (byteRight > page.stride) {
    byteRight = EvenDown(page.stride);
    clip.right = static_cast<int16_t>(std::min<int32_t>(clip.right, page.offsetX + ToPrinter(page, byteRight * 8)));
  }
  if (byteLeft >= byteRight || rows <= 0 || clip.left >= clip.right) return plan;

  const int32_t leftPad = fromLeft - ToPrinter(page, byteLeft * 8);
  const int32_t rightPad = ToPrinter(page, byteRight * 8) - (clip.right - page.offsetX);
  plan.draw = true;
  plan.clip = clip;
  plan.sourceRow = sourceRow;
  plan.rows = rows;
  plan.copyColumn = byteLeft;
  plan.bytes = byteRight - byteLeft;
  plan.leftPad = leftPad;
  plan.stretchWidth = (clip.right - clip.left) + leftPad + rightPad;
  plan.columnsDone = columnsDone + plan.bytes;
  return plan;
}

int32_t RowBandProgress(const BandPage& page, int32_t rowsDone) {
  return page.height > 0 ? rowsDone * 100 / page.height : 100;
}

int32_t ColumnBandProgress(const BandPage& page, const RECT& band) {
  return page.horzRes > 0 ? std::min<int32_t>(band.right * 100 / page.horzRes, 100) : 100;
}

}  // namespace tessaly
