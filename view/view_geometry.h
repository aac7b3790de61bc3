// The one conversion between page-image pixels and form-view client pixels.
//
// The view maps page to client the way an anisotropic device context would be
// set up for it: viewport origin (0, 0), window origin the scroll origin (or
// (0, 0) for sizes), viewport extent the client size, window extent the client
// size x zoomScale / 100, each axis truncated on its own in 32-bit arithmetic.
// Rounding is AxisMapping's (platform/base/raster_mapping.h), the same rule
// the GDI layer applies in LPtoDP, DPtoLP and drawing. Painting sets its device
// context from ViewMapping's numbers (SetWindowOrg/Ext, SetViewportOrg/Ext), so
// what is drawn and what is hit-tested agree pixel for pixel.
//
// The two axes may differ slightly from 100 / zoomScale and from each other.
// An extent that comes out 0 (an empty client area) is taken as 1, the extent
// a device context keeps when 0 is refused; a negative one as its magnitude.
// Results are held within int16 as LPtoDP holds them.
#pragma once

#include <cstdint>

#include "platform/base/raster_mapping.h"
#include "platform/base/win_types.h"
#include "view/view_state.h"

namespace tessaly {

constexpr int kClientToPage = 0;
constexpr int kPageToClient = 1;

struct ViewMapping {
  AxisMapping x;  // logical = page column, device = client column
  AxisMapping y;
};

// `client` is the size of the view's client area (its client rect's right and
// bottom). useScrollOrigin 0 takes the origin as (0, 0), for sizes.
ViewMapping PageClientMapping(const ViewState& view, SIZE client, int useScrollOrigin);

// Converts `count` points in place: direction kPageToClient (1) or
// kClientToPage (0); useScrollOrigin 1 for positions, 0 for sizes. A RECT is
// converted as its two corners (MapRectPageClient). Nothing happens for
// count <= 0.
void MapPageClient(POINT* points, int count, int direction, int useScrollOrigin, SIZE client,
                   const ViewState& view = View());
void MapRectPageClient(RECT& rect, int direction, int useScrollOrigin, SIZE client,
                       const ViewState& view = View());

// The client pixels a page rectangle is painted on (scroll origin used):
// MapRectPageClient's rectangle, except that when the view shrinks, right and
// bottom take in the client pixel the rectangle's last page column or row
// shares with the next one. Invalidate this to repaint all of a field.
RECT PageRectPaintedArea(const RECT& page, SIZE client, const ViewState& view = View());

// The scale as a divisor: zoomScale, or 1 if it is not positive, so that the
// "x 100 / zoomScale" conversions never divide by zero.
int32_t ZoomDivisor(const ViewState& view);

constexpr int16_t SaturateToInt16(int64_t value) {
  return value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : static_cast<int16_t>(value);
}

}  // namespace tessaly
