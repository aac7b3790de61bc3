// Where the main window's panes go in its client area (W x H), as MoveWindow
// rectangles (border included) in main-window client pixels. The form view's
// own place, which also depends on the page and scale, is LayOutFormView's
// (view/view_layout.h).
//
//   toolbox          0, 0, W, 28                (with the toolbox)
//   ruler corner     0, T, 24, 24               (with the rulers)
//   horizontal ruler 23, T, W - 23, 24
//   vertical ruler   0, T + 23, 24, H - T - 20 - 63 - 23
//   edit panel       0, H - 84, W - 84, 64
//   status bar       0, H - 20, W - 84, 20
//   page overview    W - 84, H - 84, 84, 84
//
// T is 27 with the toolbox (its last pixel row is overlapped), else 0. The
// rulers use 63 where the view uses 64, so the vertical ruler reaches one
// pixel further down than the view.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

struct PanePlace {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  friend bool operator==(const PanePlace&, const PanePlace&) = default;
};

struct PaneLayout {
  PanePlace toolbox;
  PanePlace rulerCorner;
  PanePlace horizontalRuler;
  PanePlace verticalRuler;
  PanePlace editPanel;
  PanePlace statusBar;
  PanePlace pageOverview;
};

PaneLayout LayOutPanes(SIZE mainClient, bool toolbox);

}  // namespace tessaly
