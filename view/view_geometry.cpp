/*
 * Converts points and rectangles between page and client pixels through a ViewMapping, which
 * PageClientMapping builds from the scroll origin, the scale and the client size. Rectangles go
 * through MapPageClient as two corners, while PageRectPaintedArea asks the mapping itself for the
 * covered end. No mapping is kept between calls, so each conversion follows the view state and
 * client size passed to it.
 */
#include "view/view_geometry.h"

#include <cstdlib>

namespace tessaly {
namespace {

// A device context refuses a zero extent and keeps 1; it takes a negative
// one as its magnitude.
int32_t UsableExtent(int32_t extent) {
  int32_t magnitude = std::abs(extent);
  return magnitude == 0 ? 1 : magnitude;
}

AxisMapping Axis(int32_t clientSize, int16_t zoomScale, int32_t origin) {
  AxisMapping axis;
  axis.windowOrg = origin;
  // Multiplying before dividing keeps the fraction: 333 client pixels at scale 150 span 499 page
  // pixels, where dividing first would give 450.
  axis.windowExt = UsableExtent(clientSize * zoomScale / 100);
  axis.viewportOrg = 0;
  axis.viewportExt = UsableExtent(clientSize);
  return axis;
}

}  // namespace

ViewMapping PageClientMapping(const ViewState& view, SIZE client, int useScrollOrigin) {
  bool scroll = useScrollOrigin != 0;
  // With origin 0 a width or height is only scaled; the scroll position would otherwise shift it.
  return ViewMapping{Axis(client.cx, view.zoomScale, scroll ? view.scrollX : 0),
                     Axis(client.cy, view.zoomScale, scroll ? view.scrollY : 0)};
}

void MapPageClient(POINT* points, int count, int direction, int useScrollOrigin, SIZE client,
                   const ViewState& view) {
  if (!points || count <= 0) return;
  ViewMapping m = PageClientMapping(view, client, useScrollOrigin);
  bool toClient = direction == kPageToClient;
  for (int i = 0; i < count; ++i) {
    POINT& p = points[i];
    p.x = SaturateToInt16(toClient ? m.x.toDevice(p.x) : m.x.toLogical(p.x));
    p.y = SaturateToInt16(toClient ? m.y.toDevice(p.y) : m.y.toLogical(p.y));
  }
}

void MapRectPageClient(RECT& rect, int direction, int useScrollOrigin, SIZE client, const ViewState& view) {
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  MapPageClient(corners, 2, direction, useScrollOrigin, client, view);
  rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

RECT PageRectPaintedArea(const RECT& page, SIZE client, const ViewState& view) {
  ViewMapping m = PageClientMapping(view, client, 1);
  return RECT{SaturateToInt16(m.x.toDevice(page.left)), SaturateToInt16(m.y.toDevice(page.top)),
              SaturateToInt16(m.x.coverEnd(page.left, page.right)), SaturateToInt16(m.y.coverEnd(page.top, page.bottom))};
}

int32_t ZoomDivisor(const ViewState& view) { return view.zoomScale > 0 ? view.zoomScale : 1; }

}  // namespace tessaly
