/*
 * Computes the pane rectangles from the client size and the toolbox flag alone, moving no window
 * itself.
 */
#include "app/pane_layout.h"

#include "view/view_geometry.h"
#include "view/view_layout.h"

namespace tessaly {
namespace {

constexpr int32_t kToolboxHeight = 28;
constexpr int32_t kRulerSize = 24;
constexpr int32_t kRulerEditPanelSpace = 63;  // one less than the view leaves
constexpr int32_t kOverviewSize = 84;

// Callers calculate in 32 bits; the values are narrowed to 16 bits only here.
PanePlace Place(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {SaturateToInt16(x), SaturateToInt16(y), SaturateToInt16(width), SaturateToInt16(height)};
}

}  // namespace

PaneLayout LayOutPanes(SIZE mainClient, bool toolbox) {
  const int32_t w = mainClient.cx;
  const int32_t h = mainClient.cy;
  const int32_t t = toolbox ? kToolboxTop : 0;
  PaneLayout layout;
  layout.toolbox = Place(0, 0, w, kToolboxHeight);
  layout.rulerCorner = Place(0, t, kRulerSize, kRulerSize);
  layout.horizontalRuler = Place(kRulerBreadth, t, w - kRulerBreadth, kRulerSize);
  // For a 640 x 480 client with the toolbox, t is 27: the ruler starts at 50 and is 480 - 27 - 20
  // - 63 - 23 = 347 high, ending at 397, one row past the edit panel's top at 396.
  layout.verticalRuler = Place(0, t + kRulerBreadth, kRulerSize,
                               h - t - kStatusBarHeight - kRulerEditPanelSpace - kRulerBreadth);
  layout.editPanel = Place(0, h - kOverviewSize, w - kOverviewSize, kEditPanelHeight);
  layout.statusBar = Place(0, h - kStatusBarHeight, w - kOverviewSize, kStatusBarHeight);
  layout.pageOverview = Place(w - kOverviewSize, h - kOverviewSize, kOverviewSize, kOverviewSize);
  return layout;
}

}  // namespace tessaly
