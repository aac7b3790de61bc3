// What the rulers show: page lengths in inches or centimetres along the form
// view, at the view's scale and scroll origin, thinned out when the scale
// leaves too few pixels between ticks.
//
// Ruler pixels are the form view's client pixels (the rulers lie along it).
// Positions follow the view's scale z (zoomScale, page pixels per 100 view
// pixels) and scroll offset off = scroll x 100 / z; p is the page pixels per
// unit. The arithmetic is integer with truncating division throughout, in 64
// bits so that no scale or scroll overflows it.
//
// Inches are counted in eighths: whole inches get a long tick and their
// number, half inches a medium tick, the other eighths a short tick, which is
// left out when an inch spans fewer than 3 pixels. Centimetres are counted in
// millimetres, with a density from the pixels g per centimetre: 1 (g >= 21:
// every millimetre ticked, long ticks at the half and whole centimetres, the
// whole ones numbered), 5 (3 <= g < 21: short ticks at the half centimetres,
// long ones at the whole centimetres, all numbered) or 10 (g < 3: long ticks at
// the whole centimetres only, every second one numbered: the even ones along
// the top, the odd ones down the side). Position 0 and what lies before it
// are never marked.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaly {

enum class RulerUnit { kInch, kCm };
enum class RulerAxis { kHorizontal, kVertical };
enum class TickLength { kShort, kMedium, kLong };

constexpr int32_t kNoLabel = INT32_MIN;  // numbers can be negative above or left of the page

struct RulerTick {
  int32_t at = 0;            // ruler pixel
  TickLength length = TickLength::kShort;
  int32_t label = kNoLabel;  // whole units shown beside the tick, or kNoLabel
  friend bool operator==(const RulerTick&, const RulerTick&) = default;
};

// Page pixels per inch or per centimetre: res = the larger of xDpi and yDpi,
// or referenceDpi while xDpi is 0 (no page yet); an inch is res, a centimetre
// referenceDpi x 100 / (referenceDpi x 254 / res) (118 at 300 dpi). At least 1.
int32_t RulerPixelsPerUnit(RulerUnit unit, int32_t xDpi, int32_t yDpi, int32_t referenceDpi);

struct RulerScale {
  RulerUnit unit = RulerUnit::kInch;
  RulerAxis axis = RulerAxis::kHorizontal;
  int32_t zoomScale = 100;     // z; taken as 1 when not positive
  int32_t pixelsPerUnit = 1;   // p; taken as 1 when not positive
  int32_t scroll = 0;          // scrollX for the horizontal ruler, scrollY for the vertical one
};

// The ticks for ruler pixels a .. b (both included), in ascending order.
std::vector<RulerTick> RulerTicks(const RulerScale& scale, int32_t a, int32_t b);

// Where a label's text starts along the ruler: on the horizontal ruler
// `charWidth` (the font's average character width) left of the tick for
// numbers of 10 and more, else half of it; on the vertical ruler half
// `charHeight` above the tick.
int32_t LabelStart(RulerAxis axis, const RulerTick& tick, int32_t charWidth, int32_t charHeight);

}  // namespace tessaly
