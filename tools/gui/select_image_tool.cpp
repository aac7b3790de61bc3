/*
 * Lets the user enclose part of the page image, lift it off as a floating bitmap, move it and lay
 * it down again. The release after Enclose calls LiftSelection, a press inside the selection
 * starts MoveFloating, and a press outside or leaving the tool ends in MergeFloating. The floating
 * bitmap has page resolution and is what gets merged; floatingView is a copy at screen scale for
 * drawing. Frames are drawn by inverting, so a second drawing removes them, and marchingPhase
 * records whether the solid one is showing.
 */
#include "tools/gui/select_image_tool.h"

#include <algorithm>

#include "document/form_document.h"
#include "document/locked_block.h"
#include "document/page_image.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/base/window_messages.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/paint.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"
#include "resources/string_ids.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/image_undo.h"
#include "tools/image_area.h"
#include "tools/image_selection.h"
#include "tools/image_tool_state.h"
#include "view/gui/page_overview_window.h"
#include "view/gui/view_marks.h"
#include "view/gui/view_painting.h"
#include "view/paint_state.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void NoMemory() { ShowMessage(kStringNotEnoughMemory, nullptr, MB_ICONSTOP); }

void DeleteBitmap(HBITMAP& bitmap) {
  if (!IsNull(bitmap)) DeleteObject(bitmap);
  // Emptying the handle lets later IsNull tests see that there is no bitmap, and makes a second
  // call harmless.
  bitmap = HBITMAP{};
}

bool SizeOf(HBITMAP bitmap, BITMAP& info) {
  return !IsNull(bitmap) && GetObject(ToGdiObject(bitmap), int(sizeof info), &info) != 0;
}

MutablePage DocumentPage(uint8_t* bits) {
  const ImageInfo& info = Doc().imageInfo;
  return MutablePage{bits, info.stride, info.width, info.height};
}

// The page pixels of a selection: those the lift or a change of scale
// recorded while it still has that client rectangle, else its conversion.
RECT SelectionPageRect(const RECT& client) {
  const ImageToolState& tool = ImageTool();
  // After a change of scale the client rectangle is rounded, and converting it back could miss the
  // lifted place by some pixels. The recorded rectangle avoids that until the selection is moved.
  if (client == tool.pageFor && !IsEmptyRect(client)) return tool.pageRect;
  return ClientRectToPage(client);
}

// Two memory contexts over `from` and `to` for one blit; false (nothing
// selected) when a context cannot be had.
template <typename Blit>
bool BlitBetween(HBITMAP to, HBITMAP from, Blit blit) {
  HDC source = CreateCompatibleDC(HDC{});
  // An empty `to` means the callback draws into a context of its own, as DrawFloating does; only
  // the source context is then needed.
  HDC target = IsNull(to) ? HDC{} : CreateCompatibleDC(HDC{});
  const bool made = !IsNull(source) && (IsNull(to) || !IsNull(target));
  if (made) {
    const HGDIOBJ oldSource = SelectObject(source, ToGdiObject(from));
    const HGDIOBJ oldTarget = IsNull(target) ? HGDIOBJ{} : SelectObject(target, ToGdiObject(to));
    blit(target, source);
    // The bitmaps must be out of these contexts before they can be selected elsewhere or deleted.
    SelectObject(source, oldSource);
    if (!IsNull(target)) SelectObject(target, oldTarget);
  }
  if (!IsNull(source)) DeleteDC(source);
  if (!IsNull(target)) DeleteDC(target);
  return made;
}

void DrawDottedFrame(HDC dc) { DrawInvertFrame(dc, ImageSel().selection, true); }

void MarchingOff(HDC dc) {
  PaintState& painting = Painting();
  // Phase 0 means no solid frame is on the view, and inverting now would put one there.
  if (!painting.marchingPhase) return;
  DrawInvertFrame(dc, ImageSel().selection, false);
  painting.marchingPhase = 0;
}

// Takes the frames off the view, lays the floating pixels down and gives
// the selection up: bitmaps deleted, the rectangle empty. The area is
// repainted from the page later (a selection that stuck out over an edge
// lands elsewhere than it was drawn).
void MergeSelectionOnView() {
  // Has to come before the selection is emptied, because both frames are drawn from its rectangle.
  DrawOnFormView([](HDC dc) {
    MarchingOff(dc);
    DrawDottedFrame(dc);
  });
  ImageSelection& sel = ImageSel();
  const RECT area = sel.selection;
  MergeFloating(area, sel.floating);
  DeleteBitmap(sel.floating);
  DeleteBitmap(sel.floatingView);
  sel.selection = RECT{};
  InvalidateRect(EditWindows().formView, &area, false);
}

RECT Spanned(POINT a, POINT b, SIZE client) {
  // Orders the corners and clips them to the view: (50, 40) and (-10, 400) in a view of 300 by 200
  // give 0, 40, 50, 200.
  RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  r.left = std::max<int16_t>(r.left, 0);
  r.top = std::max<int16_t>(r.top, 0);
  r.right = int16_t(std::min<int>(r.right, client.cx));
  r.bottom = int16_t(std::min<int>(r.bottom, client.cy));
  return r;
}

void ButtonDown(HWND view, POINT point) {
  ImageToolState& tool = ImageTool();
  if (tool.selectState != kImageIdle) return;
  ImageSelection& sel = ImageSel();
  // Stops MarchingTick from drawing frames during the drag; ButtonUp turns it on again.
  tool.marchingEnabled = 0;
  tool.dragPoint = point;
  if (!IsEmptyRect(sel.selection) && Contains(sel.selection, point)) {
    SetCursor(EditWindows().dragCursor);
    // Both frames come off because only the bitmap is drawn while moving; the dotted one returns
    // in ButtonUp.
    DrawOnFormView([](HDC dc) {
      MarchingOff(dc);
      DrawDottedFrame(dc);
    });
    tool.selectState = kImageMoving;
    TakeImageUndo(kImageSnapshotMove);
    tool.startRect = sel.selection;
    // Stays set for the whole drag, so that each paint forced by MoveFloating sees it. ButtonUp or
    // EndImageTool puts it back.
    Painting().repaintState = kRepaintToolMoving;
    SetCapture(view);
    return;
  }
  if (!IsEmptyRect(sel.selection)) {
    MergeSelectionOnView();
    UpdateWindow(view);
  }
  tool.selectState = kImageEnclosing;
  DiscardImageUndo();
  sel.selection = RECT{point.x, point.y, point.x, point.y};
  SetCapture(view);
}

void MoveFloating(HWND view, POINT point) {
  ImageToolState& tool = ImageTool();
  ImageSelection& sel = ImageSel();
  SetCursor(EditWindows().dragCursor);
  // The old place has to be marked before the rectangle moves on.
  InvalidateRect(view, &sel.selection, false);
  const int dx = point.x - tool.dragPoint.x, dy = point.y - tool.dragPoint.y;
  sel.selection = RECT{SaturateToInt16(sel.selection.left + dx), SaturateToInt16(sel.selection.top + dy),
                       SaturateToInt16(sel.selection.right + dx), SaturateToInt16(sel.selection.bottom + dy)};
  UpdateWindow(view);  // the old place from the page, which is paper there since the lift
  DrawOnFormView([&](HDC dc) { DrawFloating(dc, sel.floatingView, sel.selection); });
  // Makes the next dx and dy the distance from this message, not from the press: after 100 and
  // 104, a move to 109 shifts by 5.
  tool.dragPoint = point;
}

void Enclose(POINT point) {
  ImageSelection& sel = ImageSel();
  const RECT next = Spanned(ImageTool().dragPoint, point, FormViewClientSize());
  // DrawDottedFrame reads sel.selection, so the new rectangle is stored between the two calls: the
  // first erases the old frame, the second shows the new one.
  DrawOnFormView([&](HDC dc) {
    if (!IsEmptyRect(sel.selection)) DrawDottedFrame(dc);
    sel.selection = next;
    if (!IsEmptyRect(sel.selection)) DrawDottedFrame(dc);
  });
}

void ButtonUp() {
  ImageToolState& tool = ImageTool();
  if (tool.selectState == kImageIdle) return;
  ImageSelection& sel = ImageSel();
  if (tool.selectState == kImageMoving) {
    DrawOnFormView([](HDC dc) { DrawDottedFrame(dc); });
    Painting().repaintState = kRepaintNormal;
  } else if (!IsEmptyRect(sel.selection)) {
    // Not repainted: the lifted pixels show where they came from.
    sel.floating = LiftSelection(sel.selection, true);
    // If the lift fails the frame stays with no bitmap behind it; DrawFloating and MergeFloating
    // both test for that.
    if (!IsNull(sel.floating)) sel.floatingView = ScaleBitmap(sel.floating, Width(sel.selection), Height(sel.selection));
  }
  tool.selectState = kImageIdle;
  ReleaseCapture();
  tool.marchingEnabled = 1;
}

void MouseMove(HWND view, WPARAM keys, POINT point) {
  ImageToolState& tool = ImageTool();
  if (tool.selectState != kImageIdle && !(keys & MK_LBUTTON)) {
    ButtonUp();  // the release went elsewhere
    return;
  }
  const RECT& selection = ImageSel().selection;
  if (!IsEmptyRect(selection) && Contains(selection, point)) SetCursor(EditWindows().dragCursor);
  if (tool.selectState == kImageMoving)
    MoveFloating(view, point);
  else if (tool.selectState == kImageEnclosing)
    Enclose(point);
}

}  // namespace

void BeginImageTool() {
  ImageTool().marchingEnabled = 1;  // a pasted selection marches before any click
  SetTimer(EditWindows().formView, kMarchingTimer, kMarchingPeriod, nullptr);
}

void EndImageTool() {
  ImageToolState& tool = ImageTool();
  // An area still being enclosed has not been lifted, so the merge below puts no pixels into the
  // page for it.
  if (tool.selectState != kImageIdle) {
    if (GetCapture() == EditWindows().formView) ReleaseCapture();
    Painting().repaintState = kRepaintNormal;
    tool.selectState = kImageIdle;
  }
  ImageSelection& sel = ImageSel();
  if (!IsEmptyRect(sel.selection)) {
    MergeSelectionOnView();
    UpdateWindow(EditWindows().formView);
  }
  sel.selection = RECT{};
  tool.marchingEnabled = 0;
  // Otherwise a later ShowImageSelectionAfterRelayout would bring back a selection that has been
  // given up.
  tool.heldInPage = false;
  KillTimer(EditWindows().formView, kMarchingTimer);
}

// Copies the page pixels under `client` into a new one-bit bitmap at page resolution, which the
// caller owns. The result is null without a page, for an empty area or when memory runs out.
HBITMAP LiftSelection(const RECT& client, bool clear) {
  FormDocument& doc = Doc();
  if (!doc.pageImage) return HBITMAP{};
  const RECT page = ClientRectToPage(client);
  const PageArea area{page.left, page.top, Width(page), Height(page)};
  if (area.width <= 0 || area.height <= 0) return HBITMAP{};
  const int32_t stride = MonochromeStride(area.width);
  ScratchBlock bits(uint32_t(stride) * uint32_t(area.height));
  LockedBlock pageBits(doc.pageImage);
  if (!bits || !pageBits) {
    NoMemory();
    return HBITMAP{};
  }
  const MutablePage pageImage = DocumentPage(pageBits.data());
  CopyPageArea(pageImage, area, bits.data(), stride);
  const HBITMAP lifted = CreateBitmap(area.width, area.height, 1, 1, bits.data());
  if (IsNull(lifted)) {
    NoMemory();
    return HBITMAP{};
  }
  // Whitened only once the bitmap exists, so a failed lift loses nothing from the page.
  if (clear) WhitenPageArea(pageImage, area);
  ImageToolState& tool = ImageTool();
  tool.pageRect = page;
  tool.pageFor = client;
  return lifted;
}

// Combines the bitmap with the page image at the place that `client` shows. The bitmap stays the
// caller's to delete.
void MergeFloating(const RECT& client, HBITMAP bitmap) {
  FormDocument& doc = Doc();
  if (!doc.pageImage) return;
  const ImageInfo& info = doc.imageInfo;
  RECT page = SelectionPageRect(client);
  // Clipping at the left or top moves the pixels as well, since copying starts at the bitmap's
  // first row and column: a selection from -20 to 80 is laid down at 0 to 80 with the bitmap's
  // left 80 columns.
  page.left = std::max<int16_t>(page.left, 0);
  page.top = std::max<int16_t>(page.top, 0);
  page.right = std::min(page.right, info.width);
  page.bottom = std::min(page.bottom, info.height);
  BITMAP floating;
  if (SizeOf(bitmap, floating)) {
    // The page rectangle can be larger than the bitmap after conversion from client pixels; the
    // smaller size keeps the copy inside the bitmap's rows.
    const PageArea area{page.left, page.top, std::min<int32_t>(Width(page), floating.bmWidth),
                        std::min<int32_t>(Height(page), floating.bmHeight)};
    if (area.width > 0 && area.height > 0) {
      const uint32_t bytes = uint32_t(floating.bmWidthBytes) * uint32_t(floating.bmHeight);
      ScratchBlock bits(bytes);
      LockedBlock pageBits(doc.pageImage);
      // A short count from GetBitmapBits is treated like missing memory, and the page keeps its
      // pixels.
      if (!bits || !pageBits || GetBitmapBits(bitmap, bytes, bits.data()) != int32_t(bytes))
        NoMemory();
      else
        AndIntoPage(DocumentPage(pageBits.data()), area, bits.data(), floating.bmWidthBytes);
    }
  }
  // LiftSelection whitens the page without setting this flag or remaking the miniature, so both
  // are done here even when no pixels were laid down.
  doc.imageChanged = true;
  RemakeOverview();
}

// Makes a new bitmap of the given size and leaves the source as it is; the caller owns both. An
// empty source or size gives null without a message, while a lack of memory is reported.
HBITMAP ScaleBitmap(HBITMAP bitmap, int width, int height) {
  BITMAP source;
  if (!SizeOf(bitmap, source) || width <= 0 || height <= 0) return HBITMAP{};
  HBITMAP scaled = CreateBitmap(width, height, 1, 1, nullptr);
  const bool drawn = !IsNull(scaled) && BlitBetween(scaled, bitmap, [&](HDC to, HDC from) {
    StretchBlt(to, 0, 0, width, height, from, 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
  });
  if (drawn) return scaled;
  DeleteBitmap(scaled);
  NoMemory();
  return HBITMAP{};
}

void DrawFloating(HDC dc, HBITMAP bitmap, const RECT& rect) {
  if (IsNull(bitmap) || IsEmptyRect(rect)) return;
  BlitBetween(HBITMAP{}, bitmap,
              [&](HDC, HDC from) { BitBlt(dc, rect.left, rect.top, Width(rect), Height(rect), from, 0, 0, SRCAND); });
}

void SelectImageToolMouse(HWND view, UINT message, WPARAM wParam, POINT point) {
  switch (message) {
    case WM_LBUTTONDOWN: ButtonDown(view, point); break;
    case WM_MOUSEMOVE: MouseMove(view, wParam, point); break;
    case WM_LBUTTONUP: ButtonUp(); break;
    default: break;
  }
}

void MarchingTick() {
  if (!ImageTool().marchingEnabled || IsEmptyRect(ImageSel().selection)) return;
  // Each tick inverts the solid frame, showing it on one tick and removing it on the next, and the
  // phase flips along with it.
  DrawOnFormView([](HDC dc) { DrawInvertFrame(dc, ImageSel().selection, false); });
  Painting().marchingPhase ^= 1;
}

void StopMarching() {
  DrawOnFormView([](HDC dc) { MarchingOff(dc); });
}

void DrawImageSelection(HDC dc, bool withBitmap) {
  const ImageSelection& sel = ImageSel();
  if (IsEmptyRect(sel.selection)) return;
  // The bitmap goes first: combined over an inverted frame it would spoil the pixels that a second
  // inversion has to restore.
  if (withBitmap) DrawFloating(dc, sel.floatingView, sel.selection);
  DrawDottedFrame(dc);
  if (withBitmap) {
    // On a freshly painted view the solid frame is missing, so it is drawn again to agree with a
    // phase of 1.
    if (Painting().marchingPhase) DrawInvertFrame(dc, sel.selection, false);
  } else {
    MarchingOff(dc);
  }
}

void LayDownFloatingSelection() {
  if (IsEmptyRect(ImageSel().selection)) return;
  MergeSelectionOnView();
  UpdateWindow(EditWindows().formView);
}

void ImageSelectionToPage() {
  ImageToolState& tool = ImageTool();
  const ImageSelection& sel = ImageSel();
  // A second call before the return to client pixels is ignored, as the client rectangle may by
  // then belong to another scale.
  if (tool.heldInPage || IsEmptyRect(sel.selection)) return;
  tool.pageRect = SelectionPageRect(sel.selection);
  tool.heldInPage = true;
  // Reset without drawing, so only the dotted frame is put back after the view has been repainted.
  Painting().marchingPhase = 0;
}

void ImageSelectionToClient() {
  ImageToolState& tool = ImageTool();
  if (!tool.heldInPage) return;
  tool.heldInPage = false;
  ImageSelection& sel = ImageSel();
  sel.selection = PageRectToClient(tool.pageRect);
  // Pairs the exact page rectangle with its new client place, so an unmoved selection merges where
  // it was lifted, whatever the scale.
  tool.pageFor = sel.selection;
  BITMAP shown;
  // The screen copy is remade only when its size no longer fits: a copy 100 wide is kept after a
  // mere scroll but replaced when the selection now shows 200 wide.
  if (IsNull(sel.floating) || (SizeOf(sel.floatingView, shown) && shown.bmWidth == Width(sel.selection) &&
                               shown.bmHeight == Height(sel.selection)))
    return;
  DeleteBitmap(sel.floatingView);
  // Scaled from the page-resolution bitmap and not from the old screen copy, so losses do not add
  // up over several changes of scale.
  sel.floatingView = ScaleBitmap(sel.floating, Width(sel.selection), Height(sel.selection));
}

void InstallImageToolHooks() {
  EditingHooks& hooks = EditHooks();
  hooks.commitFloatingSelection = LayDownFloatingSelection;
  hooks.scaleBitmap = ScaleBitmap;
  hooks.stopMarching = StopMarching;
  PaintHooks().drawImageSelection = DrawImageSelection;
}

void ShowImageSelectionAfterRelayout() {
  if (!ImageTool().heldInPage) return;
  ImageSelectionToClient();
  // The repaint left out bitmap and frames alike, so both are asked for.
  DrawOnFormView([](HDC dc) { DrawImageSelection(dc, true); });
}

}  // namespace tessaly
