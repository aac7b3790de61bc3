/*
 * Converts between page pixels and the form view's client pixels, and draws the input mark and the
 * drag frame on that view. Each conversion reads the client size afresh, so client results should
 * not be kept across a resize.
 */
#include "tools/gui/form_view_access.h"

#include "platform/gdi/device_context.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "document/editing_state.h"
#include "tools/gui/editing_windows.h"
#include "view/gui/view_marks.h"
#include "view/view_geometry.h"

namespace tessaly {

SIZE FormViewClientSize() {
  RECT client{};
  GetClientRect(EditWindows().formView, &client);
  return SIZE{client.right, client.bottom};
}

RECT PageRectToClient(const RECT& page) {
  RECT r = page;
  MapRectPageClient(r, kPageToClient, 1, FormViewClientSize());
  return r;
}

RECT ClientRectToPage(const RECT& client) {
  RECT r = client;
  MapRectPageClient(r, kClientToPage, 1, FormViewClientSize());
  return r;
}

POINT ClientPointToPage(POINT client) {
  MapPageClient(&client, 1, kClientToPage, 1, FormViewClientSize());
  return client;
}

POINT PagePointToClient(POINT page) {
  MapPageClient(&page, 1, kPageToClient, 1, FormViewClientSize());
  return page;
}

POINT PageDistance(POINT from, POINT to) {
  // Both ends are converted before subtracting, in 32 bits. Page x from -20000 to 20000 gives
  // 40000, which is then held to 32767.
  const POINT a = ClientPointToPage(from);
  const POINT b = ClientPointToPage(to);
  return POINT{SaturateToInt16(int32_t(b.x) - a.x), SaturateToInt16(int32_t(b.y) - a.y)};
}

void DrawInputMarkOnView() {
  const RECT mark = Editing().inputMark;
  if (mark.bottom == kNoInputMark) return;
  DrawOnFormView([&](HDC dc) { DrawInputMark(dc, mark); });
}

void DrawDragFrameOnView(const RECT& frame) {
  // A frame without width or height, or dragged backwards, draws nothing: left 50 and right 50
  // returns here.
  if (frame.right <= frame.left || frame.bottom <= frame.top) return;
  DrawOnFormView([&](HDC dc) { DrawInvertFrame(dc, frame, false); });
}

}  // namespace tessaly
