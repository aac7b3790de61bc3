/*
 * Paints the form view in layers: white paper, page image bands, fields, guide lines and last the
 * active tool's frame. PaintView takes the update rectangle from BeginPaint, and PaintViewContents
 * converts it to page coordinates so that bands and fields outside it can be skipped. The page
 * layers are drawn under the page mapping, the tool frame in client pixels after that mapping has
 * been undone. The repaint state in Painting() decides whether guide lines and tool frame take
 * part, which lets a scrolling caller draw them itself.
 */
#include "view/gui/view_painting.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/editing_state.h"
#include "document/form_document.h"
#include "document/page_image.h"
#include "platform/base/global_memory.h"
#include "platform/base/state_reset.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "view/gui/field_text.h"
#include "view/gui/view_marks.h"
#include "view/page_bands.h"
#include "view/paint_state.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

// One band's rows as a monochrome bitmap. The page rows are the bitmap's own
// layout when the stride is whole 16-bit words; otherwise they are copied
// into rows of that layout.
HBITMAP BandBitmap(const uint8_t* rows, int32_t stride, const PageBand& band) {
  // The bitmap spans whole bytes, so it can be wider than the page; the blit's width leaves the
  // surplus out.
  const int32_t width = stride * 8;
  const int32_t bitmapStride = MonochromeStride(width);
  const uint8_t* first = rows + size_t(band.top) * size_t(stride);
  if (bitmapStride == stride) return CreateBitmap(width, band.rows, 1, 1, first);
  // CreateBitmap expects rows of whole 16-bit words. With a stride of 5, each row is copied into 6
  // bytes, the spare one staying 0xFF, which shows as white.
  std::vector<uint8_t> padded(size_t(bitmapStride) * size_t(band.rows), 0xFF);
  for (int32_t r = 0; r < band.rows; ++r)
    std::memcpy(&padded[size_t(r) * size_t(bitmapStride)], first + size_t(r) * size_t(stride), size_t(stride));
  return CreateBitmap(width, band.rows, 1, 1, padded.data());
}

void PaintPageBands(HDC dc, const RECT& pageUpdate) {
  const FormDocument& doc = Doc();
  const int32_t stride = doc.imageInfo.stride;
  const int32_t width = doc.imageInfo.width;
  // Also keeps a zero stride out of the division below.
  if (stride <= 0 || width <= 0) return;
  const uint8_t* rows = static_cast<const uint8_t*>(GlobalLock(doc.pageImage));
  if (!rows) return;
  // Never read beyond the block, whatever the image information says.
  const int32_t height = std::min<int32_t>(doc.imageInfo.height, int32_t(GlobalSize(doc.pageImage) / uint32_t(stride)));
  HDC memory = CreateCompatibleDC(dc);
  for (const PageBand& band : PageBandsToPaint(stride, height, View().scrollY, pageUpdate.top, pageUpdate.bottom)) {
    HBITMAP bitmap = BandBitmap(rows, stride, band);
    // Leaves only the loop, so the memory context is still deleted and the page block unlocked.
    if (IsNull(bitmap)) break;
    HBITMAP previous = SelectObject(memory, bitmap);
    // The destination is in page pixels under the view's mapping, while the memory context is
    // unscaled, so GDI does the stretching.
    BitBlt(dc, 0, band.top, width, band.rows, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  GlobalUnlock(doc.pageImage);
}

}  // namespace

void SetViewPageMapping(HDC dc, SIZE client) {
  const ViewMapping m = PageClientMapping(View(), client, 1);
  // The mode comes first because the extents set below have no effect while the context is in
  // MM_TEXT.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrg(dc, m.x.windowOrg, m.y.windowOrg);
  SetWindowExt(dc, m.x.windowExt, m.y.windowExt);
  SetViewportOrg(dc, m.x.viewportOrg, m.y.viewportOrg);
  SetViewportExt(dc, m.x.viewportExt, m.y.viewportExt);
}

ViewPaintHooks& PaintHooks() {
  static ViewPaintHooks hooks;
  return hooks;
}

void ResetPaintHooks() { PaintHooks() = ViewPaintHooks{}; }

// Draws the frame or, called again with nothing changed, erases it. Tools not listed have no
// frame, and the input mark ignores `withBitmap`.
void RedrawToolFrame(HDC dc, bool withBitmap) {
  const ViewPaintHooks& hooks = PaintHooks();
  switch (Painting().activeTool) {
    case kToolInputData:
      DrawInputMark(dc, Editing().inputMark);
      break;
    case kToolSelectField:
      if (hooks.drawSelectedFieldFrames) hooks.drawSelectedFieldFrames(dc);
      break;
    case kToolSelectImage:
      if (hooks.drawImageSelection) hooks.drawImageSelection(dc, withBitmap);
      break;
  }
}

void PaintViewContents(HDC dc, const RECT& update, SIZE client) {
  const FormDocument& doc = Doc();
  const bool withPage = doc.pageImage && doc.documentOpen;
  // Band edges that share a view pixel are combined with what the pixel
  // shows, so the area starts as paper even when it was invalidated
  // without erasing (old text would otherwise linger on those rows).
  if (withPage) FillRect(dc, &update, FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The saved state brings MM_TEXT back at the end, which RedrawToolFrame relies on for its client
  // coordinates.
  const int saved = SaveDC(dc);
  SetViewPageMapping(dc, client);
  POINT corners[2] = {{update.left, update.top}, {update.right, update.bottom}};
  // With four page pixels to a client pixel and the origin at page row 100, client row 50 becomes
  // page row 300.
  DPtoLP(dc, corners, 2);
  const RECT page{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  if (withPage) PaintPageBands(dc, page);
  if (doc.fieldTable) DrawAllFields(dc, page);
  const PaintState& state = Painting();
  // ScrollFormView paints in the re-layout state and toggles the guides itself afterwards; drawing
  // them here as well would make that call erase them.
  if (state.repaintState != kRepaintRelayout && state.activeTool != kToolSelectImage && PaintHooks().drawGuideLines)
    PaintHooks().drawGuideLines(dc, page);
  RestoreDC(dc, saved);
}

void PaintView(HWND view) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(view, &ps);
  if (IsNull(dc)) return;
  RECT client;
  GetClientRect(view, &client);
  PaintViewContents(dc, ps.rcPaint, SIZE{client.right, client.bottom});
  // In other repaint states the caller puts the frame back, and a second draw would cancel it.
  if (Painting().repaintState == kRepaintNormal) RedrawToolFrame(dc, true);
  EndPaint(view, &ps);
}

namespace {

const StateReset kReset{"form view paint hooks", ResetStage::WindowParts, ResetPaintHooks};

}  // namespace

}  // namespace tessaly
