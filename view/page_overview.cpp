/*
 * Works out where the page's miniature sits in the overview window, renders it, and converts
 * between the view's scroll origin and a frame on the miniature. OverviewLayout has to run first,
 * since its scale and position feed the rendering and the frame arithmetic. PlaceFrame goes from
 * scroll to frame; CentreFrameOn and ClampFrame move a frame, and ScrollForFrame leads back to a
 * scroll origin. Nothing is stored here, but PlaceFrame may change the ViewState it is given.
 */
#include "view/page_overview.h"

#include <algorithm>

#include "platform/base/mono_stretch.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

constexpr uint32_t kInk = 0;
constexpr uint32_t kPaper = 0xFFFFFF;

int32_t Centred(int32_t space, int32_t size) { return (space - size) / 2; }

void Offset(RECT& r, int32_t dx, int32_t dy) {
  r.left = SaturateToInt16(r.left + dx);
  r.right = SaturateToInt16(r.right + dx);
  r.top = SaturateToInt16(r.top + dy);
  r.bottom = SaturateToInt16(r.bottom + dy);
}

// Moves [low, high) back so that it ends at `end`, its start held at `start`.
void PullBack(int32_t& low, int32_t& high, int32_t start, int32_t end) {
  // The start moves by the overshoot, so the high end must still hold its old value here: 50..130
  // held in 10..110 becomes 30..110. A span longer than the room is cut at its start instead.
  low -= high - end;
  high = end;
  if (low < start) low = start;
}

int32_t ClampScroll(int32_t wanted, int32_t pageSide, int32_t shown) {
  // The inner max keeps the upper bound from falling below 0 when the page is smaller than the
  // view; std::clamp requires ordered bounds.
  return std::clamp(wanted, 0, std::max(0, pageSide - shown));
}

}  // namespace

OverviewGeometry OverviewLayout(SIZE page, SIZE client) {
  OverviewGeometry g;
  const int32_t shrunkWidth = client.cx - 2 * kOverviewInset + 1;
  const int32_t shrunkHeight = client.cy - 2 * kOverviewInset + 1;
  if (page.cx <= 0 || page.cy <= 0 || shrunkWidth <= 0 || shrunkHeight <= 0) return g;
  // A page of 1600 x 2100 in a client area of 207 x 307 leaves 200 x 300, so the quotients are 8
  // and 7 and the scale is 8. The miniature is then 200 x 262, placed at (3, 22).
  const int32_t scale = std::max(page.cx / shrunkWidth, page.cy / shrunkHeight);
  if (scale == 0) return g;
  g.scale = static_cast<uint16_t>(scale);
  g.miniWidth = static_cast<int16_t>(page.cx / scale);
  g.miniHeight = static_cast<int16_t>(page.cy / scale);
  g.miniLeft = static_cast<int16_t>(Centred(client.cx, g.miniWidth));
  g.miniTop = static_cast<int16_t>(Centred(client.cy, g.miniHeight));
  return g;
}

std::vector<uint8_t> BuildMiniatureRows(const PageView& page, const OverviewGeometry& geometry) {
  if (!geometry.hasMiniature() || geometry.miniWidth <= 0 || geometry.miniHeight <= 0) return {};
  const int32_t width = geometry.miniWidth;
  const int32_t height = geometry.miniHeight;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  const MonoImageView source{page.bits, page.width, page.height, page.stride};
  StretchMonoToRgb32(source, LinearSpans(0, page.width, width), LinearSpans(0, page.height, height), pixels.data(),
                     width, kInk, kPaper, StretchCombine::kAndBlack);
  const int32_t stride = MonochromeStride(width);
  // Starting from all ones keeps the padding bits white, as the loop only clears bits for ink.
  // Column 10, for example, is bit 0x20 of byte 1.
  std::vector<uint8_t> rows(size_t(stride) * size_t(height), 0xFF);
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* in = &pixels[size_t(y) * size_t(width)];
    uint8_t* out = &rows[size_t(y) * size_t(stride)];
    for (int32_t x = 0; x < width; ++x)
      if (in[x] == kInk) out[x >> 3] = static_cast<uint8_t>(out[x >> 3] & ~(0x80u >> (x & 7)));
  }
  return rows;
}

RECT PlaceFrame(ViewState& view, SIZE viewClient, const OverviewGeometry& g, SIZE client) {
  const int32_t s = g.scale ? g.scale : 1;
  if (view.zoomIndex == kZoomFullPage) {
    return RECT{g.miniLeft, g.miniTop, SaturateToInt16(g.miniLeft + g.miniWidth),
                SaturateToInt16(g.miniTop + g.miniHeight)};
  }
  const int32_t zoom = ZoomDivisor(view);
  int32_t left = view.scrollX / s;
  int32_t top = view.scrollY / s;
  // Size and origin are divided by the scale separately, so the frame keeps its size while the
  // view scrolls. A view 399 wide at zoomScale 200 and scale 8 gives 400 x 200 / 100 / 8 = 100.
  int32_t right = (viewClient.cx + 1) * zoom / 100 / s + view.scrollX / s;
  int32_t bottom = (viewClient.cy + 1) * zoom / 100 / s + view.scrollY / s;
  left += g.miniLeft;
  right += g.miniLeft;
  top += g.miniTop;
  bottom += g.miniTop;
  const int32_t rightEnd = client.cx - g.miniLeft;
  const int32_t bottomEnd = client.cy - g.miniTop;
  if (right > rightEnd) {
    PullBack(left, right, g.miniLeft, rightEnd);
    // PullBack never leaves the start before the miniature's, so the new scroll is not negative. A
    // start 30 pixels inside at scale 8 gives scrollX 240.
    view.scrollX = SaturateToInt16((left - g.miniLeft) * s);
  }
  if (bottom > bottomEnd) {
    PullBack(top, bottom, g.miniTop, bottomEnd);
    view.scrollY = SaturateToInt16((top - g.miniTop) * s);
  }
  return RECT{SaturateToInt16(left), SaturateToInt16(top), SaturateToInt16(right), SaturateToInt16(bottom)};
}

RECT ClampFrame(const RECT& frame, const OverviewGeometry& g) {
  RECT r = frame;
  // The near side is tested first and excludes the other, so a frame sticking out on both sides is
  // aligned left and not pushed out again.
  if (r.left < g.miniLeft) {
    Offset(r, g.miniLeft - r.left, 0);
  } else if (r.right > g.miniLeft + g.miniWidth) {
    Offset(r, g.miniLeft + g.miniWidth - r.right, 0);
  }
  if (r.top < g.miniTop) {
    Offset(r, 0, g.miniTop - r.top);
  } else if (r.bottom > g.miniTop + g.miniHeight) {
    Offset(r, 0, g.miniTop + g.miniHeight - r.bottom);
  }
  return r;
}

RECT CentreFrameOn(const RECT& frame, POINT point) {
  RECT r = frame;
  Offset(r, point.x - (frame.left + frame.right) / 2, point.y - (frame.top + frame.bottom) / 2);
  return r;
}

POINT ScrollForFrame(const RECT& frame, const OverviewGeometry& g, SIZE page, SIZE viewClient,
                     const ViewState& view) {
  const int32_t zoom = ZoomDivisor(view);
  // With scale 0 the wanted scroll is 0. For a page 1600 wide and a view showing 800 of it, a
  // frame 110 pixels in at scale 8 asks for 880 and gets 800.
  const int32_t x = ClampScroll(g.scale * (frame.left - g.miniLeft), page.cx, viewClient.cx * zoom / 100);
  const int32_t y = ClampScroll(g.scale * (frame.top - g.miniTop), page.cy, viewClient.cy * zoom / 100);
  return POINT{SaturateToInt16(x), SaturateToInt16(y)};
}

}  // namespace tessaly
