/*
 * Places the form view beside the shown panes and shrinks it to a smaller page. The scroll reset
 * goes into a copy of the view state, so the caller's own state changes only if it takes over the
 * returned one.
 */
#include "view/view_layout.h"

#include "view/view_geometry.h"

namespace tessaly {

FormViewLayout LayOutFormView(const ViewState& view, SIZE mainClient, bool toolbox, bool rulers,
                              std::optional<SIZE> page) {
  int32_t top = toolbox ? kToolboxTop : 0;
  int32_t ruler = rulers ? kRulerBreadth : 0;
  int32_t width = mainClient.cx + 1 - ruler;
  int32_t height = mainClient.cy + 1 - top - ruler - kStatusBarHeight - kEditPanelHeight;
  FormViewLayout layout;
  layout.view = view;
  if (page) {
    int32_t zoom = ZoomDivisor(view);
    int32_t scaledWidth = page->cx * 100 / zoom;
    int32_t scaledHeight = page->cy * 100 / zoom;
    // Each axis is tested alone: 850 page columns at scale 200 become 425, so a wider space
    // shrinks to 427, while a tall page keeps its scrollY.
    if (scaledWidth < width) {
      width = scaledWidth + 2;
      layout.view.scrollX = 0;
    }
    if (scaledHeight < height) {
      height = scaledHeight + 2;
      layout.view.scrollY = 0;
    }
  }
  layout.x = SaturateToInt16(ruler);
  layout.y = SaturateToInt16(top + ruler);
  layout.width = SaturateToInt16(width);
  layout.height = SaturateToInt16(height);
  return layout;
}

}  // namespace tessaly
