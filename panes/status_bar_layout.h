// Geometry of the status bar: its two panes, the progress display inside the
// help pane, and the zoom box's percentage. All rectangles are the bar's
// client pixels, half-open ([left, right) x [top, bottom)).
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

struct StatusBarPanes {
  RECT help;  // the help line (and the progress display)
  RECT zoom;  // the magnifier and the zoom percentage
};

// The panes for client rectangle `client` and average character width
// `avgCharWidth` of the bar's font: zoom = (right - 4A - 27, 3, right - 5,
// bottom - 2), help = (left + 5, 3, zoom left - 10, bottom - 2). The zoom
// pane is widened leftwards where the percentage, `zoomTextWidth` pixels
// wide in the bar's font, would not fit its text area. The bar computes
// them again whenever its size changes.
StatusBarPanes ComputeStatusBarPanes(const RECT& client, int avgCharWidth, int zoomTextWidth = 0);

// Inside a pane: where the help text goes (filled, then written).
RECT HelpTextArea(const RECT& pane);
// Inside the zoom pane: where the percentage goes, right of the magnifier.
RECT ZoomTextArea(const RECT& pane);
constexpr int kMagnifierOffset = 4;  // from the zoom pane's left

// The percentage the zoom box shows: 10000 / zoomScale, truncated; 0 when the
// scale is not positive (then nothing is shown).
int ZoomPercent(int16_t zoomScale);

// The progress display inside the help pane for `percent`, with
// `percentTextWidth` the width of "100%" in the bar's font.
struct ProgressLayout {
  RECT box;      // the percentage box, light grey
  int16_t edgeX; // its white right edge line (one pixel column)
  RECT done;     // the share done: white text on blue
  RECT rest;     // the share to go: black text on light grey
};
// The done share is percent / 100 of the space right of the box; a percent
// outside 0..100 is held to that space.
ProgressLayout ComputeProgressLayout(const RECT& helpPane, int percentTextWidth, int percent);

// Top of a one-line text of `textHeight` vertically centred in `area`, never
// above the area's top.
int16_t CentredTextTop(const RECT& area, int textHeight);

}  // namespace tessaly
