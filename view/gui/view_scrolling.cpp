/*
 * Moves the form view's scroll origin and keeps the window in step with it. Both scrolling
 * functions follow one order: guide lines off at the old origin, view state changed, window
 * painted at once, guide lines on again, then the hook told which axes moved. ScrollFormView
 * repaints everything, while ScrollFieldIntoView follows a plan that may move existing pixels and
 * repaint only part.
 */
#include "view/gui/view_scrolling.h"

#include "document/form_document.h"
#include "platform/base/state_reset.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "view/field_into_view.h"
#include "view/gui/guide_drawing.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

SIZE ClientSizeOf(HWND view) {
  RECT client;
  GetClientRect(view, &client);
  return SIZE{client.right, client.bottom};
}

SIZE PageSizeOfDocument() { return SIZE{Doc().imageInfo.width, Doc().imageInfo.height}; }

ViewScrolledHook scrolledHook = nullptr;

const StateReset kReset{"view scroll hook", ResetStage::WindowParts, [] { scrolledHook = nullptr; }};

// Expects at least one axis to differ; with equal origins it would answer vertical, so both
// callers rule that out first.
int AxesMoved(const ViewState& before, const ViewState& after) {
  const bool across = before.scrollX != after.scrollX;
  const bool down = before.scrollY != after.scrollY;
  return across && down ? kScrolledBoth : across ? kScrolledHorizontally : kScrolledVertically;
}

}  // namespace

void SetViewScrolledHook(ViewScrolledHook hook) { scrolledHook = hook; }

void NotifyViewScrolled(int axes) {
  if (scrolledHook) scrolledHook(axes);
}

bool ScrollFormView(HWND view, int16_t scrollX, int16_t scrollY) {
  ViewState& state = View();
  if (state.scrollX == scrollX && state.scrollY == scrollY) return false;
  // A copy, since `state` refers to the live view and is about to change.
  const ViewState before = state;
  DrawGuidesOn(view);
  state.scrollX = scrollX;
  state.scrollY = scrollY;
  PaintState& painting = Painting();
  const int16_t repaintBefore = painting.repaintState;
  // Keeps PaintView from drawing guide lines and tool frame during this repaint. UpdateWindow
  // paints before it returns, so the old value can be restored straight after it.
  painting.repaintState = kRepaintRelayout;
  InvalidateRect(view, nullptr, false);
  UpdateWindow(view);
  painting.repaintState = repaintBefore;
  DrawGuidesOn(view);
  NotifyViewScrolled(AxesMoved(before, state));
  return true;
}

RECT ScrollFieldIntoView(HWND view, const RECT& fieldPage, bool scroll) {
  const SIZE client = ClientSizeOf(view);
  const FieldIntoViewPlan plan = PlanFieldIntoView(View(), PageSizeOfDocument(), client, fieldPage, scroll);
  if (plan.outsideView) DrawGuidesOn(view);
  const ViewState before = View();
  if (plan.repaint) {
    View() = plan.view;
    // Shifts the pixels that stay valid; the plan's repaint area is then painted at the new
    // origin.
    if (plan.scrollContents) ScrollWindow(view, 0, plan.scrollBy, nullptr, nullptr);
    InvalidateRect(view, &plan.repaintArea, false);
    UpdateWindow(view);
  }
  if (plan.outsideView) DrawGuidesOn(view);
  if (!(View() == before)) NotifyViewScrolled(AxesMoved(before, View()));
  return plan.clientRect;
}

}  // namespace tessaly
