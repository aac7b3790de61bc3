/*
 * Holds the single PaintState, built on first use, and declares its return to defaults as a
 * Subsystems-stage reset.
 */
#include "view/paint_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

PaintState& Painting() {
  static PaintState instance;
  return instance;
}

void ResetPaintState() { Painting() = PaintState{}; }

namespace {

const StateReset kReset{"form view paint state", ResetStage::Subsystems, ResetPaintState};

}  // namespace

}  // namespace tessaly
