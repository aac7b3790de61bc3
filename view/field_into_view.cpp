#include "view/field_into_view.h"

#include <algorithm>

#include "view/view_geometry.h"

namespace tessaly {
namespace {

constexpr int32_t kTopMargin = 40;   // page pixels left above the field
constexpr int32_t kLeftMargin = 20;  // page pixels left of the field

bool Contains(const RECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool Inside(const RECT& r, SIZE client) {
  return r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy;
}

// The origin that puts the field's edge `margin` page pixels from the view's
// edge, kept where the view still shows page (may be negative for a small page).
int16_t Origin(int32_t edge, int32_t margin, int32_t pageSide, int32_t clientSide, int16_t zoomScale) {
  int32_t maxOrigin = pageSide - (clientSide + 1) * zoomScale / 100;
  return SaturateToInt16(std::min(std::max(edge - margin, 0), maxOrigin));
}

// The strip ScrollWindow leaves uncovered after moving the contents by dy.
RECT UncoveredStrip(SIZE client, int32_t dy) {
  if (dy >= 0) return RECT{0, 0, client.cx, SaturateToInt16(std::min<int32_t>(dy, client.cy))};
  return RECT{0, SaturateToInt16(std::max<int32_t>(client.cy + dy, 0)), client.cx, client.cy};
}

}  // namespace

RECT FieldClientRect(const ViewState& view, SIZE client, const RECT& fieldPage) {
  RECT r = fieldPage;
  MapRectPageClient(r, kPageToClient, 1, client, view);
  if (r.right <= r.left) r.right = SaturateToInt16(r.left + 1);
  if (r.bottom <= r.top) r.bottom = SaturateToInt16(r.top + 1);
  return r;
}

FieldIntoViewPlan PlanFieldIntoView(const ViewState& view, SIZE page, SIZE client, const RECT& fieldPage,
                                    bool scroll) {
  FieldIntoViewPlan plan;
  plan.view = view;
  RECT before = FieldClientRect(view, client, fieldPage);
  plan.clientRect = before;
  if (!scroll || Inside(before, client)) return plan;

  plan.outsideView = true;
  ViewState moved = view;
  moved.scrollY = Origin(fieldPage.top, kTopMargin, page.cy, client.cy, view.zoomScale);
  RECT area{0, 0, client.cx, client.cy};
  int16_t scrollBy = 0;
  bool scrollContents = false;
  if (view.zoomIndex != kZoomFullPage) {
    moved.scrollX = Origin(fieldPage.left, kLeftMargin, page.cx, client.cx, view.zoomScale);
  } else if (moved.scrollY <= view.scrollY) {
    scrollContents = true;
    scrollBy = SaturateToInt16((int32_t(view.scrollY) - moved.scrollY) * 100 / ZoomDivisor(view));
    area = UncoveredStrip(client, scrollBy);
  }
  // A field whose top centre would be repainted anyway is left where it is.
  if (Contains(area, (int32_t(before.left) + before.right) / 2, before.top)) return plan;

  plan.view = moved;
  plan.scrollContents = scrollContents;
  plan.scrollBy = scrollBy;
  plan.repaint = true;
  plan.repaintArea = area;
  plan.clientRect = FieldClientRect(moved, client, fieldPage);
  return plan;
}

}  // namespace tessaly
