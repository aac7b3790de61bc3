#include "view/paint_state.h"

namespace tessaly {

PaintState& Painting() {
  static PaintState instance;
  return instance;
}

void ResetPaintState() { Painting() = PaintState{}; }

}  // namespace tessaly
