// What the form view's painting and the tools share about the view: the
// active tool, the repaint state, the ruler marks, the marching phase of the
// image selection and the focus request. One instance for the process
// (user-interface thread only).
#pragma once

#include <cstdint>

namespace tessaly {

constexpr int16_t kToolInputData = 0;
constexpr int16_t kToolSelectField = 1;
constexpr int16_t kToolSelectImage = 2;

// Painting redraws the tool's exclusive-or frame only in kRepaintNormal;
// a caller moving the current field draws it itself (kRepaintToolMoving);
// during a re-layout or scroll neither guide lines nor frames are painted.
constexpr int16_t kRepaintNormal = 0;
constexpr int16_t kRepaintToolMoving = 1;
constexpr int16_t kRepaintRelayout = 2;

struct PaintState {
  int16_t activeTool = kToolInputData;
  int16_t repaintState = kRepaintNormal;  // back to kRepaintNormal after every caller's own redraw
  int16_t rulerMarkX = 0;                 // last x shown in the horizontal ruler, 0 = none
  int16_t rulerMarkY = 0;                 // last y shown in the vertical ruler, 0 = none
  int16_t marchingPhase = 0;              // 1 while the solid inverting selection frame is drawn
  int16_t focusRequest = 0;               // set on activation; the next paint gives the editor the focus
};

PaintState& Painting();
void ResetPaintState();

}  // namespace tessaly
