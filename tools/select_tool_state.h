// The select field tool's mouse state (one per process): what a held
// button over the form view is doing. Client pixels of the form view.
// User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

constexpr int16_t kSelectIdle = 0;
constexpr int16_t kSelectMoving = 10;   // the selected fields follow the mouse
constexpr int16_t kSelectBanding = 11;  // the selection rectangle follows the mouse

struct SelectToolState {
  int16_t selectState = kSelectIdle;
  POINT selectAnchor{};  // the button-down point; while moving, the last point handled
  RECT selectBand{};     // normalised, within the view's client area; empty = none drawn
  RECT moveStartRect{};  // the moved fields' client bounds when the move began
};

SelectToolState& SelectTool();
void ResetSelectToolState();

}  // namespace tessaly
