/*
 * Turns a click and a detected box into the insertion bar and font height of a new field. PlanBar
 * returns early with a plan made from the click alone when Usable refuses the box. Otherwise it
 * settles on a text line, either the detected rectangle itself or the one from TextLineInBox, and
 * derives font height, point size and bar from that line. Nothing is kept between calls.
 */
#include "tools/bar_placement.h"

#include "tools/font_units.h"

namespace tessaly {
namespace {

constexpr int kClosedBox = 2;

bool Usable(const BarRequest& r) {
  const int32_t height = r.detected.bottom - r.detected.top;
  const int32_t width = r.detected.right - r.detected.left;
  return r.kind != 0 && !r.meetsField && height >= kMinUsableBoxSide && width >= kMinUsableBoxSide;
}

bool IsCheckBox(const RECT& box) {
  return box.bottom - box.top <= kCheckBoxMaxSide && box.right - box.left <= kCheckBoxMaxSide;
}

// The text line inside a closed box: shrunk by the inset, then centred on the
// chosen font height.
RECT TextLineInBox(const RECT& box, int32_t fontHeight) {
  const int32_t boxHeight = box.bottom - box.top;
  RECT line{int16_t(box.left + kBoxTextInset), int16_t(box.top + kBoxTextInset), int16_t(box.right - kBoxTextInset),
            int16_t(box.bottom - kBoxTextInset)};
  // With a box 100 high and a font of 40, the line runs from 8 + 30 = 38 to 78 below the box's
  // top. A box no higher than the font keeps the inset rectangle, so the line is then 16 less than
  // the box's height.
  if (boxHeight > fontHeight) {
    line.top = int16_t(line.top + (boxHeight - fontHeight) / 2);
    line.bottom = int16_t(line.top + fontHeight);
  }
  return line;
}

}  // namespace

BarPlan PlanBar(const BarRequest& request) {
  BarPlan plan;
  if (!Usable(request)) {
    plan.fontHeight = request.currentHeight;
    plan.bar = RECT{request.click.x, int16_t(request.click.y - request.currentHeight), request.click.x, request.click.y};
    return plan;
  }
  plan.boxUsed = true;
  RECT line = request.detected;
  if (request.kind == kClosedBox) {
    plan.checkBox = IsCheckBox(request.detected);
    if (!plan.checkBox) {
      const int32_t current = request.currentHeight;
      const int32_t fallback = request.defaultHeight;
      // With a default of 40, heights 40 to 80 are kept, while 39 or 81 gives 40.
      const bool keep = current >= fallback && current <= 2 * fallback;
      plan.takeDefaultFace = !keep;
      line = TextLineInBox(request.detected, keep ? current : fallback);
    }
  }
  plan.fontHeight = int16_t(line.bottom - line.top);
  plan.pointSize = int16_t(PointsFromHeight(plan.fontHeight, request.resolution));
  const int16_t barBottom = int16_t(line.bottom - kBarAboveBoxBottom);
  plan.bar = RECT{line.left, int16_t(barBottom - plan.fontHeight), line.left, barBottom};
  plan.intoView = RECT{request.detected.left, request.detected.top, int16_t(request.detected.left + 1),
                       request.detected.bottom};
  return plan;
}

}  // namespace tessaly
