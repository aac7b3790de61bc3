// The page overview's arithmetic: the miniature of the whole page, where it
// sits in the overview window, and the frame that marks the part of the page
// the form view shows. Overview client pixels unless said otherwise; signed
// integer divisions truncate toward zero.
//
// The miniature is 1/scale of the page on each axis, scale the smallest whole
// number that fits the page into the overview's client area less 4 pixels on
// every side. Every page pixel lands in exactly one miniature pixel, which is
// ink when any page pixel in its block is ink, so no line of the form, however
// thin, vanishes from the miniature.
#pragma once

#include <cstdint>
#include <vector>

#include "document/page_image.h"
#include "platform/base/win_types.h"
#include "view/view_state.h"

namespace tessaly {

constexpr int32_t kOverviewInset = 4;  // the miniature keeps this far from the client edge

struct OverviewGeometry {
  uint16_t scale = 0;      // page pixels per miniature pixel; 0: no miniature
  int16_t miniWidth = 0;   // page width / scale
  int16_t miniHeight = 0;  // page height / scale
  int16_t miniLeft = 0;    // (client width - miniWidth) / 2
  int16_t miniTop = 0;     // (client height - miniHeight) / 2
  bool hasMiniature() const { return scale != 0; }
  friend bool operator==(const OverviewGeometry&, const OverviewGeometry&) = default;
};

// For a page of `page` pixels in an overview whose client area is `client`:
// with w' and h' the sides of the client rectangle shrunk by 4 on every side
// (right - left + 1 of it), scale = the larger of page.cx / w' and
// page.cy / h'. No miniature (scale 0) for a page that fits in the shrunk
// rectangle, an empty page, or a client area too small for the inset.
OverviewGeometry OverviewLayout(SIZE page, SIZE client);

// The miniature's rows for `geometry`, in the monochrome bitmap layout
// (MonochromeStride(miniWidth) bytes a row, most significant bit leftmost,
// 1 white, 0 ink; padding bits white). Miniature column i covers page columns
// [i x W / miniWidth, (i + 1) x W / miniWidth), rows likewise, so the page's
// last columns and rows are not dropped. Empty without a miniature.
std::vector<uint8_t> BuildMiniatureRows(const PageView& page, const OverviewGeometry& geometry);

// The view frame for the form view's state `view` and client size
// `viewClient`: in full-page view (zoomIndex 0) the whole miniature;
// otherwise, with s the scale, (scrollX / s, scrollY / s) to
// ((width + 1) x zoomScale / 100 / s + scrollX / s, the same down), offset by
// the miniature's place. A frame that reaches past the miniature's right
// (bottom) side, taken as client width - miniLeft (height - miniTop), is
// moved back inside, its left (top) held at the miniature's, and the scroll
// origin is moved with it: `view` is changed then.
RECT PlaceFrame(ViewState& view, SIZE viewClient, const OverviewGeometry& geometry, SIZE client);

// `frame` moved (never resized) so that it starts no further left (up) than
// the miniature, or else ends no further right (down) than it.
RECT ClampFrame(const RECT& frame, const OverviewGeometry& geometry);

// `frame` moved so that its centre ((left + right) / 2, (top + bottom) / 2)
// is `point`.
RECT CentreFrameOn(const RECT& frame, POINT point);

// The scroll origin the view takes when the frame is released at `frame`:
// scale x (frame.left - miniLeft) held within 0 .. page width - the page
// pixels the view shows (viewClient.cx x zoomScale / 100), likewise down.
// A page narrower (lower) than the view keeps that axis at 0.
POINT ScrollForFrame(const RECT& frame, const OverviewGeometry& geometry, SIZE page, SIZE viewClient,
                     const ViewState& view);

}  // namespace tessaly
