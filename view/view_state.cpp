#include "view/view_state.h"

namespace tessaly {

ViewState& View() {
  static ViewState instance;
  return instance;
}

void ResetViewState() { View() = ViewState{}; }

}  // namespace tessaly
