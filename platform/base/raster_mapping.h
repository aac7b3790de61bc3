// One axis of a device context's logical -> device mapping (window origin and
// extent, viewport origin and extent), and the single rounding rule that
// drawing, blitting and the LPtoDP/DPtoLP conversions all share.
//
// Rule (per axis, 64-bit intermediates, extents > 0):
//   device(p)  = viewportOrg + floor((p - windowOrg) * viewportExt / windowExt)
//   logical(d) = the first logical pixel shown at device pixel d:
//       shrinking (viewportExt < windowExt): the smallest p with device(p) >= d
//                 = windowOrg + ceil((d - viewportOrg) * windowExt / viewportExt)
//       otherwise: the p whose device span [device(p), device(p + 1)) holds d
//                 = windowOrg + floor(((d - viewportOrg + 1) * windowExt - 1) / viewportExt)
// The device pixel d shows the logical pixels [logical(d), max(logical(d) + 1,
// logical(d + 1))); a logical span [a, b) (b > a) is drawn on every device
// pixel that shows one of its pixels: [device(a), coverEnd(a, b)), where
// coverEnd = max(device(b), device(b - 1) + 1). So a point hit at device pixel d lies in the page pixels
// drawn there, device(logical(d)) == d whenever a page pixel starts at d, and
// logical(device(p)) == p when not shrinking (when shrinking it is the first
// page pixel sharing p's device pixel).
#pragma once

#include <cstdint>

namespace tessaly {

constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

struct AxisMapping {
  int32_t windowOrg = 0;
  int32_t windowExt = 1;    // > 0
  int32_t viewportOrg = 0;
  int32_t viewportExt = 1;  // > 0

  constexpr int32_t toDevice(int32_t logical) const {
    return static_cast<int32_t>(viewportOrg +
        FloorDiv(static_cast<int64_t>(logical - static_cast<int64_t>(windowOrg)) * viewportExt, windowExt));
  }
  constexpr int32_t toLogical(int32_t device) const {
    int64_t d = static_cast<int64_t>(device) - viewportOrg;
    if (viewportExt < windowExt) return static_cast<int32_t>(windowOrg + CeilDiv(d * windowExt, viewportExt));
    return static_cast<int32_t>(windowOrg + FloorDiv((d + 1) * windowExt - 1, viewportExt));
  }
  constexpr int32_t coverEnd(int32_t a, int32_t b) const {
    if (b <= a) return toDevice(a);
    int32_t end = toDevice(b), last = toDevice(b - 1) + 1;
    return end > last ? end : last;
  }
  // True when device pixel d shows logical pixels outside [a, b) as well (shrinking edges).
  constexpr bool partial(int32_t d, int32_t a, int32_t b) const {
    int32_t first = toLogical(d);
    int32_t next = toLogical(d + 1);
    int32_t end = next > first + 1 ? next : first + 1;
    return first < a || end > b;
  }
  // Logical size -> device size and back, origins ignored (GetTextExtent, font heights).
  constexpr double scale() const { return static_cast<double>(viewportExt) / windowExt; }
  constexpr bool identity() const { return windowOrg == 0 && viewportOrg == 0 && windowExt == viewportExt; }
};

}  // namespace tessaly
