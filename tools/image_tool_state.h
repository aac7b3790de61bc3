// The select image tool's own state beside what it holds for the Edit
// commands (tools/image_selection.h): the drag in progress, the marching
// frame's permission, and the selection's page rectangle. One instance for
// the process (user-interface thread only).
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

constexpr int16_t kImageIdle = 0;
constexpr int16_t kImageMoving = 10;     // the floating selection follows the mouse
constexpr int16_t kImageEnclosing = 11;  // a selection rectangle is being drawn

struct ImageToolState {
  int16_t selectState = kImageIdle;
  POINT dragPoint{};         // moving: the last point handled; enclosing: the button-down point
  RECT startRect{};          // the selection when a move began
  int16_t marchingEnabled = 0;  // 1: the timer may toggle the marching frame
  // The page pixels the selection stands for while `pageFor` is still the
  // selection's client rectangle: what the lift took, or where a change of
  // scale or origin left it, so that converting back and forth never moves it.
  RECT pageRect{};
  RECT pageFor{};
  bool heldInPage = false;   // between ImageSelectionToPage and ImageSelectionToClient
};

ImageToolState& ImageTool();
void ResetImageToolState();

}  // namespace tessaly
