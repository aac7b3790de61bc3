/*
 * Turns a stretch of ruler pixels into tick marks. RulerTicks converts both ends of the stretch to
 * step numbers, judges from the pixels per unit how many steps to show, then walks the steps,
 * placing each with PixelOf while CmTick or InchTick decides its length and label. Nothing is kept
 * between calls.
 */
#include "panes/ruler_ticks.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int64_t kMillimetresPerCm = 10;
constexpr int64_t kEighthsPerInch = 8;
constexpr int64_t kDensityGroup = 10;    // counted steps per density estimate
constexpr int64_t kSparsePixelsPerUnit = 3;
constexpr int64_t kMediumPixelsPerCm = 21;
constexpr int32_t kWholeLabelWidth = 10;  // labels from this number on need a full character

enum class Density { kEvery = 1, kHalves = 5, kWholes = 10 };

struct Counting {
  int64_t stepsPerUnit;  // millimetres or eighths
  int64_t zoom;
  int64_t pixelsPerUnit;
  int64_t offset;        // scroll x 100 / zoom
};

// With 118 pixels per centimetre, zoom 100 and no scroll, pixel 59 gives 59 * 100 * 10 / 11800 =
// step 5, and PixelOf takes step 5 back to pixel 59.
int64_t StepAt(const Counting& c, int64_t pixel) {
  return (pixel + c.offset) * c.zoom * c.stepsPerUnit / (c.pixelsPerUnit * 100);
}

int64_t PixelOf(const Counting& c, int64_t step) {
  return c.pixelsPerUnit * step * 100 / (c.zoom * c.stepsPerUnit) - c.offset;
}

Density CmDensity(int64_t first, int64_t last, int32_t a, int32_t b) {
  const int64_t centimetres = (last - first) / kMillimetresPerCm;
  // Under ten millimetres the divisor of the next step would be 0. A hundred millimetres over 200
  // pixels give 20 per centimetre, hence kHalves.
  if (centimetres == 0) return Density::kEvery;
  const int64_t perCm = (int64_t(b) - a) / centimetres;
  if (perCm < kSparsePixelsPerUnit) return Density::kWholes;
  if (perCm < kMediumPixelsPerCm) return Density::kHalves;
  return Density::kEvery;
}

bool InchesSparse(int64_t first, int64_t last, int32_t a, int32_t b) {
  // Whatever passes this test spans ten eighths or more, so the inch count below is not 0. Eighty
  // eighths over 25 pixels give 25 / 10 = 2, which is sparse.
  if ((last - first) / kDensityGroup == 0) return false;
  const int64_t inches = (last - first) / kEighthsPerInch;
  return (int64_t(b) - a) / inches < kSparsePixelsPerUnit;
}

// The tick of millimetre `i`, if it has one at this density.
bool CmTick(int64_t i, Density density, RulerAxis axis, RulerTick& tick) {
  const bool half = i % 5 == 0;
  const bool whole = i % kMillimetresPerCm == 0;
  // The truncation does no harm, as the label is used only where i is a multiple of ten: 30 gives
  // 3, -20 gives -2.
  const int32_t label = static_cast<int32_t>(i / kMillimetresPerCm);
  switch (density) {
    case Density::kEvery:
      tick.length = half ? TickLength::kLong : TickLength::kShort;
      tick.label = whole ? label : kNoLabel;
      return true;
    case Density::kHalves:
      if (!half) return false;
      tick.length = whole ? TickLength::kLong : TickLength::kShort;
      tick.label = whole ? label : kNoLabel;
      return true;
    case Density::kWholes: {
      if (!whole) return false;
      const bool even = i % (2 * kMillimetresPerCm) == 0;
      const bool labelled = axis == RulerAxis::kHorizontal ? even : !even;
      tick.length = TickLength::kLong;
      tick.label = labelled ? label : kNoLabel;
      return true;
    }
  }
  return false;
}

// The tick of eighth `i`, if it has one.
bool InchTick(int64_t i, bool sparse, RulerTick& tick) {
  // Whole inches must be tested first, because 8 and 16 are multiples of 4 too; 12 falls through
  // to the half-inch test.
  if (i % kEighthsPerInch == 0) {
    tick.length = TickLength::kLong;
    tick.label = static_cast<int32_t>(i / kEighthsPerInch);
    return true;
  }
  tick.label = kNoLabel;
  if (i % (kEighthsPerInch / 2) == 0) {
    tick.length = TickLength::kMedium;
    return true;
  }
  tick.length = TickLength::kShort;
  return !sparse;
}

}  // namespace

int32_t RulerPixelsPerUnit(RulerUnit unit, int32_t xDpi, int32_t yDpi, int32_t referenceDpi) {
  const int64_t resolution = xDpi == 0 ? referenceDpi : std::max(xDpi, yDpi);
  if (resolution <= 0) return 1;
  if (unit == RulerUnit::kInch) return static_cast<int32_t>(resolution);
  const int64_t hundredthsPerPixel = int64_t(referenceDpi) * 254 / resolution;
  // The quotient is 0 when the resolution exceeds 254 times the reference. The centimetre then
  // comes straight from the resolution, and the last line cannot divide by 0.
  if (hundredthsPerPixel <= 0) return static_cast<int32_t>(std::max<int64_t>(1, resolution * 100 / 254));
  return static_cast<int32_t>(std::max<int64_t>(1, int64_t(referenceDpi) * 100 / hundredthsPerPixel));
}

std::vector<RulerTick> RulerTicks(const RulerScale& scale, int32_t a, int32_t b) {
  Counting c;
  c.stepsPerUnit = scale.unit == RulerUnit::kCm ? kMillimetresPerCm : kEighthsPerInch;
  // Zoom and pixels per unit both end up as divisors, so neither may be 0.
  c.zoom = scale.zoomScale > 0 ? scale.zoomScale : 1;
  c.pixelsPerUnit = scale.pixelsPerUnit > 0 ? scale.pixelsPerUnit : 1;
  c.offset = int64_t(scale.scroll) * 100 / c.zoom;
  const int64_t first = StepAt(c, a);
  const int64_t last = StepAt(c, b);
  const Density density = CmDensity(first, last, a, b);
  const bool sparse = InchesSparse(first, last, a, b);
  std::vector<RulerTick> ticks;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t at = PixelOf(c, i);
    // Steps ascend, so later ones can still land on positive pixels; the loop has to go on.
    if (at <= 0) continue;
    RulerTick tick;
    tick.at = static_cast<int32_t>(at);
    const bool shown = scale.unit == RulerUnit::kCm ? CmTick(i, density, scale.axis, tick) : InchTick(i, sparse, tick);
    if (shown) ticks.push_back(tick);
  }
  return ticks;
}

int32_t LabelStart(RulerAxis axis, const RulerTick& tick, int32_t charWidth, int32_t charHeight) {
  if (axis == RulerAxis::kVertical) return tick.at - charHeight / 2;
  // For a tick at 100 and a character width of 8, label 12 starts at 92 and label 5 at 96.
  return tick.label >= kWholeLabelWidth ? tick.at - charWidth : tick.at - charWidth / 2;
}

}  // namespace tessaly
