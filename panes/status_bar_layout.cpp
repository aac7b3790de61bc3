/*
 * Works out the status bar's rectangles from its client size and text widths, without drawing.
 * ComputeStatusBarPanes lays out the bar from the right edge leftwards, and the other functions
 * cut text and progress areas out of the panes they are given.
 */
#include "panes/status_bar_layout.h"

#include <algorithm>

namespace tessaly {

namespace {

// Callers add up in int; the narrowing to 16 bits happens here, so coordinates must lie within
// -32768 to 32767.
RECT MakeRect(int left, int top, int right, int bottom) {
  return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom)};
}

}  // namespace

// The zoom pane's text area starts this far into the pane and ends one
// pixel before its right edge; the text keeps a little room after it.
constexpr int kZoomTextLeft = 20;
constexpr int kZoomTextRoom = 3;

StatusBarPanes ComputeStatusBarPanes(const RECT& client, int avgCharWidth, int zoomTextWidth) {
  StatusBarPanes panes;
  const int right = client.right - 5;
  // With an average width of 7 and a text of 30 pixels, the choice is between 50 and 53, and the
  // text wins.
  const int width = std::max(4 * avgCharWidth + 22, kZoomTextLeft + zoomTextWidth + kZoomTextRoom);
  panes.zoom = MakeRect(right - width, 3, right, client.bottom - 2);
  // Needs the zoom pane's left edge, so it comes second; a wider zoom pane shortens this one.
  panes.help = MakeRect(client.left + 5, 3, panes.zoom.left - 10, client.bottom - 2);
  return panes;
}

RECT HelpTextArea(const RECT& pane) {
  return MakeRect(pane.left + 3, pane.top + 1, pane.right - 1, pane.bottom - 1);
}

RECT ZoomTextArea(const RECT& pane) {
  return MakeRect(pane.left + kZoomTextLeft, pane.top + 1, pane.right - 1, pane.bottom - 1);
}

int ZoomPercent(int16_t zoomScale) {
  return zoomScale > 0 ? 10000 / zoomScale : 0;
}

ProgressLayout ComputeProgressLayout(const RECT& helpPane, int percentTextWidth, int percent) {
  ProgressLayout layout;
  layout.box = MakeRect(helpPane.left + 3, helpPane.top + 1, helpPane.left + 5 + percentTextWidth,
                        helpPane.bottom - 1);
  layout.edgeX = layout.box.right;
  const int left = layout.box.right + 1;
  // In a pane too narrow for the box, both shares become empty instead of inverted.
  const int right = std::max(left, helpPane.right - 1);
  const int share = std::clamp(percent, 0, 100);
  // From 40 to 240 at 25 percent, the split is 40 + 200 * 25 / 100 = 90.
  const int split = left + (right - left) * share / 100;
  layout.done = MakeRect(left, layout.box.top, split, layout.box.bottom);
  layout.rest = MakeRect(split, layout.box.top, right, layout.box.bottom);
  return layout;
}

int16_t CentredTextTop(const RECT& area, int textHeight) {
  const int height = area.bottom - area.top;
  return static_cast<int16_t>(area.top + std::max(0, (height - textHeight) / 2));
}

}  // namespace tessaly
