// The input data tool's drag (one per process): what the mouse is moving
// while the button is held over the form view. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

enum class DragState : int16_t {
  Idle = 0,
  Bar = 5,     // the insertion bar of a new field
  Frame = 10,  // the frame of the current field (or of the input mark)
};

struct InputToolState {
  DragState dragState = DragState::Idle;
  POINT dragOrigin{};      // last mouse position handled during the drag, client pixels
  RECT dragStartRect{};    // inputMark when the drag began, client pixels
  RECT dragStartPage{};    // workRecord's rectangle then, page pixels: a drop moves it by
                           // the page distance the mark moved, so nothing is rounded
};

InputToolState& InputTool();
void ResetInputToolState();

}  // namespace tessaly
