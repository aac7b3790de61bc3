// The form view's scale and scroll origin (one per application, user-interface
// thread only). The guide lines, the page overview and the rulers read it
// whenever they paint.
#pragma once

#include <cstdint>

namespace tessaly {

// Scale choices, equal to the View command number minus 190.
constexpr int16_t kZoomFullPage = 0;
constexpr int16_t kZoomFitWidth = 1;
constexpr int16_t kZoomActualSize = 7;

struct ViewState {
  int16_t zoomScale = 100;            // page pixels per 100 view pixels; 100 = actual size, 200 = 50 %
  int16_t zoomIndex = kZoomFitWidth;  // scale choice, 0 full page .. 7 actual size
  int16_t scrollX = 0;                // page column at the view's left client edge
  int16_t scrollY = 0;                // page row at the view's top client edge (may be negative)
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

ViewState& View();
// Actual-size scale, fit-width choice, origin (0, 0): what every run starts with.
void ResetViewState();

}  // namespace tessaly
