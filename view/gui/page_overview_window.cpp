/*
 * Runs the overview window: builds a one-bit miniature of the page, paints it with the frame on
 * top, and turns mouse drags into scrolling of the form view. MakeOverview fills the bitmap and
 * geometry in the shared Overview() state, which painting and dragging then read. Mouse messages
 * reaching PAGEWNDPROC shift the stored frame, and the button's release hands it to
 * ScrollViewToFrame. The frames invert pixels, so one on screen is taken off either by a second
 * identical draw or by a repaint. PageThroughOverview sends the window the same mouse messages, so
 * paging and dragging share one path.
 */
#include "view/gui/page_overview_window.h"

#include <algorithm>

#include "document/editing_state.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/state_reset.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "view/gui/view_marks.h"
#include "view/gui/view_painting.h"
#include "view/gui/view_scrolling.h"
#include "view/paint_state.h"
#include "view/view_geometry.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

constexpr COLORREF kFrameFill = RGB(255, 255, 128);
constexpr int kFrameOutlines = 3;

SIZE ClientSizeOf(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return SIZE{client.right, client.bottom};
}

SIZE PageSize() { return SIZE{Doc().imageInfo.width, Doc().imageInfo.height}; }

// Moves each side in by one pixel and answers whether any area is left. A 5 x 5 rectangle gives 3
// x 3, then 1 x 1, then false.
bool Shrink(RECT& r) {
  ++r.left;
  ++r.top;
  --r.right;
  --r.bottom;
  return r.left < r.right && r.top < r.bottom;
}

// The frame the view state gives, without moving the view (painting).
RECT FrameForView() {
  const PageOverviewState& o = Overview();
  // A copy, because PlaceFrame may pull the scroll origin back and a paint must not change the
  // view.
  ViewState view = View();
  return PlaceFrame(view, ClientSizeOf(o.formView), o.geometry, ClientSizeOf(o.window));
}

// Bitmap and geometry are cleared together, since the geometry describes this bitmap. A null
// miniature is what the other functions test for "no overview".
void DeleteMiniature() {
  PageOverviewState& o = Overview();
  if (!IsNull(o.miniature)) DeleteObject(o.miniature);
  o.miniature = HBITMAP{};
  o.geometry = OverviewGeometry{};
}

// The thin frame used during a drag. Calls come in pairs around a change of the stored frame: the
// first takes the old outline off, the second draws the new one.
void DrawDragFrame(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  DrawInvertFrame(dc, Overview().frame, false);
  ReleaseDC(hwnd, dc);
}

void DrawFullFrame(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  DrawOverviewFrame(dc, Overview().frame);
  ReleaseDC(hwnd, dc);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (IsNull(dc)) return;
  PageOverviewState& o = Overview();
  RECT client;
  GetClientRect(hwnd, &client);
  // Filling everything first also removes old inverted pixels, so the frame drawn below lands once
  // on fresh ones.
  FillRect(dc, &client, FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  if (!IsNull(o.miniature)) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP previous = SelectObject(memory, o.miniature);
    BitBlt(dc, o.geometry.miniLeft, o.geometry.miniTop, o.geometry.miniWidth, o.geometry.miniHeight, memory, 0, 0,
           SRCCOPY);
    // The miniature must leave the context here: DeleteObject fails on a bitmap that is still
    // selected.
    SelectObject(memory, previous);
    DeleteDC(memory);
    // During a drag the stored frame is ahead of the view state, so it is drawn as it stands;
    // placing it afresh would make the next mouse move erase at the wrong position.
    if (o.dragging) {
      DrawInvertFrame(dc, o.frame, false);
    } else {
      o.frame = FrameForView();
      DrawOverviewFrame(dc, o.frame);
    }
  }
  EndPaint(hwnd, &ps);
}

bool CanDrag() { return Doc().documentOpen && !IsNull(Overview().miniature); }

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Starts a drag. The start frame is saved before any centring, so a plain click outside the frame
// already counts as a move and scrolls the view on release.
void OnButtonDown(HWND hwnd, POINT point) {
  PageOverviewState& o = Overview();
  if (o.dragging || !CanDrag()) return;
  o.dragPoint = point;
  o.dragging = true;
  o.startFrame = o.frame;
  // Has to come before the frame is centred, while the stored rectangle still matches the pixels
  // on screen.
  DrawFullFrame(hwnd);  // erases it
  SetCapture(hwnd);
  if (!Inside(o.frame, point)) o.frame = ClampFrame(CentreFrameOn(o.frame, point), o.geometry);
  DrawDragFrame(hwnd);
}

void OnMouseMove(HWND hwnd, POINT point) {
  PageOverviewState& o = Overview();
  if (!o.dragging) return;
  DrawDragFrame(hwnd);
  RECT moved = o.frame;
  // Shifts by the distance from the last handled point, not from the press: from 40 to 47 moves
  // both sides by 7.
  moved.left = SaturateToInt16(moved.left + point.x - o.dragPoint.x);
  moved.right = SaturateToInt16(moved.right + point.x - o.dragPoint.x);
  moved.top = SaturateToInt16(moved.top + point.y - o.dragPoint.y);
  moved.bottom = SaturateToInt16(moved.bottom + point.y - o.dragPoint.y);
  o.frame = ClampFrame(moved, o.geometry);
  // Updated even when ClampFrame held the frame back, so the frame follows as soon as the pointer
  // turns round, without waiting for it to return to where the limit was met.
  o.dragPoint = point;
  DrawDragFrame(hwnd);
}

// The tools' exclusive-or frame on the view, drawn or (drawn again) erased.
void DrawToolFrameOnView(HWND view, bool withBitmap) {
  HDC dc = GetDC(view);
  RedrawToolFrame(dc, withBitmap);
  ReleaseDC(view, dc);
}

// Scrolls the form view to where the frame was released. The whole view is
// repainted at the new origin rather than its pixels moved: the page moves by
// a distance that is rarely a whole number of client pixels, and moved pixels
// would not line up with the strip painted beside them.
void ScrollViewToFrame() {
  PageOverviewState& o = Overview();
  const HWND view = o.formView;
  const SIZE client = ClientSizeOf(view);
  const PageOverviewHooks& hooks = OverviewHooks();
  // The tool's frame comes off while its client pixels still match the old origin; after the
  // scroll the same rectangle would cover other parts of the page. ScrollFormView's repaint leaves
  // tool frames out, so the draw at the end puts it back exactly once.
  DrawToolFrameOnView(view, false);
  if (hooks.toolRectToPage) hooks.toolRectToPage();
  const POINT scroll = ScrollForFrame(o.frame, o.geometry, PageSize(), client, View());
  ScrollFormView(view, scroll.x, scroll.y);
  EditingState& editing = Editing();
  if (HasInputMark(editing)) {
    // The mark is held in client pixels, so it is worked out again from the work record's page
    // rectangle once the new origin is set.
    editing.inputMark = editing.workRecord.rect;
    MapRectPageClient(editing.inputMark, kPageToClient, 1, client);
  }
  if (hooks.toolRectToClient) hooks.toolRectToClient();
  DrawToolFrameOnView(view, true);
}

void OnButtonUp(HWND hwnd) {
  PageOverviewState& o = Overview();
  if (!o.dragging) return;
  ReleaseCapture();
  DrawDragFrame(hwnd);
  const bool moved = !(o.frame == o.startFrame);
  // Cleared before the scroll, so that a repaint of the overview caused by it places the full
  // frame from the view state instead of drawing the drag outline.
  o.dragging = false;
  if (moved) ScrollViewToFrame();
  // The frame as the view now stands: where it was released, unless the
  // page's end held the view back.
  o.frame = FrameForView();
  DrawFullFrame(hwnd);
}

}  // namespace

PageOverviewState& Overview() {
  static PageOverviewState state;
  return state;
}

PageOverviewHooks& OverviewHooks() {
  static PageOverviewHooks hooks;
  return hooks;
}

void ResetPageOverview() {
  // The bitmap goes first; overwriting the state would lose its handle.
  DeleteMiniature();
  Overview() = PageOverviewState{};
  OverviewHooks() = PageOverviewHooks{};
}

namespace {

// Before the GDI stage, which would take the miniature's bitmap away under it.
const StateReset kReset{"page overview", ResetStage::WindowParts, ResetPageOverview};

}  // namespace

void SetOverviewFormView(HWND formView) { Overview().formView = formView; }

// Deletes the old miniature before anything can fail, so each early return leaves the overview
// without one rather than with a stale picture.
void MakeOverview() {
  PageOverviewState& o = Overview();
  DeleteMiniature();
  const FormDocument& doc = Doc();
  if (!doc.pageImage || IsNull(o.window)) return;
  const OverviewGeometry geometry = OverviewLayout(PageSize(), ClientSizeOf(o.window));
  if (!geometry.hasMiniature()) return;
  const uint8_t* bits = static_cast<const uint8_t*>(GlobalLock(doc.pageImage));
  if (!bits) return;
  // Never read beyond the block, whatever the image information says.
  const int32_t stride = doc.imageInfo.stride;
  // Counts the complete rows the block holds: 1050 bytes at a stride of 100 give 10, so an image
  // claiming 11 rows gets no miniature. A stride of zero or less gives 0 and avoids the division.
  const int32_t rowsInBlock = stride > 0 ? int32_t(GlobalSize(doc.pageImage) / uint32_t(stride)) : 0;
  const bool whole = stride * 8 >= doc.imageInfo.width && rowsInBlock >= doc.imageInfo.height;
  if (whole) {
    const PageView page{bits, stride, doc.imageInfo.width, doc.imageInfo.height};
    const std::vector<uint8_t> rows = BuildMiniatureRows(page, geometry);
    o.miniature = CreateBitmap(geometry.miniWidth, geometry.miniHeight, 1, 1, rows.data());
  }
  GlobalUnlock(doc.pageImage);
  if (IsNull(o.miniature)) return;
  // FrameForView reads the stored geometry, so this assignment has to precede it.
  o.geometry = geometry;
  o.frame = FrameForView();
}

void RemakeOverview() {
  MakeOverview();
  InvalidateRect(Overview().window, nullptr, true);
  // Paints at once instead of waiting for the message queue.
  UpdateWindow(Overview().window);
}

void DeleteOverview() {
  DeleteMiniature();
  InvalidateRect(Overview().window, nullptr, true);
}

void PlaceOverviewFrame() {
  PageOverviewState& o = Overview();
  if (IsNull(o.miniature) || IsNull(o.window)) return;
  // The view state itself goes in, not a copy as in FrameForView, so a corrected scroll origin is
  // kept.
  o.frame = PlaceFrame(View(), ClientSizeOf(o.formView), o.geometry, ClientSizeOf(o.window));
  InvalidateRect(o.window, nullptr, true);
}

// Example for forwards: a frame with rows 10 to 50 has half 20, is pressed at row 49 and dragged
// to 69, which moves it to 30 to 70 before clamping. The press lies inside the frame, so
// OnButtonDown does not centre it. SendMessage returns after each message is handled, so the
// scroll is done on return.
void PageThroughOverview(bool forwards, bool sideways) {
  PageOverviewState& o = Overview();
  if (o.dragging || !CanDrag() || IsNull(o.window) || View().zoomIndex == kZoomFullPage) return;
  o.frame = FrameForView();
  const RECT f = o.frame;
  // At least one pixel, or a very small frame would not move and the release would not scroll.
  const int32_t half = std::max(1, sideways ? (f.right - f.left) / 2 : (f.bottom - f.top) / 2);
  // The corner on the side the frame moves to, one of its own pixels.
  POINT press{f.left, f.top};
  if (forwards && sideways) press.x = SaturateToInt16(f.right - 1);
  if (forwards && !sideways) press.y = SaturateToInt16(f.bottom - 1);
  const int32_t step = forwards ? half : -half;
  const POINT to{SaturateToInt16(press.x + (sideways ? step : 0)), SaturateToInt16(press.y + (sideways ? 0 : step))};
  SendMessage(o.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  SendMessage(o.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  SendMessage(o.window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

void DrawOverviewFrame(HDC dc, const RECT& frame) {
  RECT r = frame;
  for (int i = 0; i < kFrameOutlines; ++i) {
    DrawInvertFrame(dc, r, false);
    // A frame six pixels or less in width or height ends here, without the yellow inside, and
    // before a brush has been created.
    if (!Shrink(r)) return;
  }
  HBRUSH fill = CreateSolidBrush(kFrameFill);
  HBRUSH previous = SelectObject(dc, fill);
  // With this mix white pixels turn pale yellow and black ones RGB(0, 0, 127), and a second draw
  // restores both.
  const int mix = SetROP2(dc, R2_NOTXORPEN);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SetROP2(dc, mix);
  SelectObject(dc, previous);
  DeleteObject(fill);
}

LRESULT PAGEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are read as signed values, because with the mouse captured the pointer can be
  // left of or above the window.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      Overview().window = hwnd;
      return 0;
    case WM_DESTROY:
      // Another window of the class being destroyed leaves the recorded one and its miniature
      // alone.
      if (Overview().window == hwnd) {
        DeleteMiniature();
        Overview().window = HWND{};
      }
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_SETCURSOR:
      if (OverviewHooks().showHelp) OverviewHooks().showHelp(kOverviewHelp);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      OnButtonDown(hwnd, point);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(hwnd, point);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly
