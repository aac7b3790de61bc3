// Bringing a field into view: the computation behind ScrollFieldIntoView.
//
// The field's page rectangle is mapped to client pixels at the current scroll
// origin (an empty width or height widened to 1). When scrolling is asked
// for and that rectangle is not entirely inside the client area, a new origin
// is chosen: scrollY = min(max(top - 40, 0), maxY) with
// maxY = H - (client height + 1) x zoomScale / 100, which is negative when the
// page is shorter than the view; outside full-page view likewise
// scrollX = min(max(left - 20, 0), maxX). In full-page view scrollX stays, and
// when the new scrollY is not greater than the old one the contents are moved
// with ScrollWindow by (old - new) x 100 / zoomScale client pixels, so only
// the uncovered strip needs repainting. If the top-centre point of the field's
// old client rectangle lies in the area that would be repainted (the whole
// client area, or that strip), the old origin is kept and nothing moves.
//
// The window work (guide lines, the page overview, the navigation step that
// picks the field) stays with the view window; this says what to do.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"
#include "view/view_state.h"

namespace tessaly {

struct FieldIntoViewPlan {
  RECT clientRect{};           // the field in client pixels at the final origin
  bool outsideView = false;    // scrolling was asked and the field was not entirely in view:
                               // guide lines are erased before and drawn after, the page
                               // overview's frame is recomputed
  ViewState view;              // the state with the final scroll origin
  bool scrollContents = false; // ScrollWindow(0, scrollBy) first (full-page view only)
  int16_t scrollBy = 0;        // client pixels, positive moves the contents down
  bool repaint = false;        // invalidate `repaintArea` without erasing, then update
  RECT repaintArea{};
};

// `page` is the page image size, `client` the view's client size, `fieldPage`
// the field's rectangle in page pixels; `scroll` false only maps the field.
FieldIntoViewPlan PlanFieldIntoView(const ViewState& view, SIZE page, SIZE client, const RECT& fieldPage,
                                    bool scroll);

// Page rectangle -> client rectangle with the scroll origin, an empty width
// or height widened to 1 pixel.
RECT FieldClientRect(const ViewState& view, SIZE client, const RECT& fieldPage);

}  // namespace tessaly
