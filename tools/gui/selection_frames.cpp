/*
 * Finds each selected field's frame afresh from its page rectangle and the view's current mapping,
 * then inverts it there. No drawn position is remembered, so an erase must run before the field's
 * rectangle, the view's mapping or the selection changes.
 */
#include "tools/gui/selection_frames.h"

#include "document/field_table.h"
#include "platform/gdi/device_context.h"
#include "platform/window/paint.h"
#include "tools/field_selection.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/form_view_access.h"
#include "tools/image_selection.h"
#include "view/gui/view_marks.h"

namespace tessaly {
namespace {

bool ClientRectOf(int16_t index, RECT& client) {
  RECT page{};
  if (!GetFieldAttr(index, FieldAttr::Rect, &page)) return false;
  client = PageRectToClient(page);
  return true;
}

// An empty operand counts as nothing, so the zeroed rectangle SelectionClientBounds starts from
// does not stretch the result to the client origin.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

void DrawSelectionFrame(HDC dc, int16_t index) {
  RECT client{};
  if (ClientRectOf(index, client)) DrawInvertFrame(dc, client, false);
}

void DrawSelectionFrames(HDC dc) {
  ForEachSelected([dc](int16_t index) { DrawSelectionFrame(dc, index); });
}

void DrawSelectionFrameOnView(int16_t index) {
  DrawOnFormView([index](HDC dc) { DrawSelectionFrame(dc, index); });
}

void DrawSelectionFramesOnView() {
  if (SelectionCount() == 0) return;
  DrawOnFormView([](HDC dc) { DrawSelectionFrames(dc); });
}

RECT SelectionClientBounds() {
  RECT bounds{};
  ForEachSelected([&](int16_t index) {
    RECT client{};
    if (ClientRectOf(index, client)) bounds = Union(bounds, client);
  });
  return bounds;
}

void DeselectAll() {
  // The frames are found through the selection, so they must be erased before it is emptied.
  DrawSelectionFramesOnView();
  ClearSelection();
}

}  // namespace tessaly
