// FillRect and PatBlt.
#include "platform/base/raster_ops.h"
#include "platform/gdi/device_rect_qt.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/raster_access_qt.h"

namespace tessaly {

// Applies `rop3` with the solid pattern `brush` to every visible pixel of `r`.
static void PatternFill(DeviceContext& c, const QRect& r, uint32_t brushColour, uint8_t rop3) {
  RasterAccess access(c, r);
  if (access.empty()) return;
  const uint32_t pat = access.colour(brushColour);
  for (const QRect& clip : access.rects()) {
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
      uint32_t* p = access.row(y);
      // The source operand is a constant 0, so `rop3` must not depend on a source. FillRect passes
      // PATCOPY, and PatBlt rejects source operations before it gets here.
      for (int x = clip.left(); x <= clip.right(); ++x) p[x] = Opaque(EvalRop3(rop3, pat, 0, p[x]));
    }
    access.touch(clip);
  }
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* c = ContextOf(dc);
  BrushObject* b = BrushOf(brush);
  if (!c || !rect || !b || c->kind == DcKind::kInfo) return 0;
  if (b->null) return 1;
  QRect r = DeviceRect(PixelState(*c), rect->left, rect->top, rect->right, rect->bottom);
  // DeviceRect sorts the corners, so without this test left = 10, right = 4 would fill columns 4
  // to 9 instead of nothing.
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  PatternFill(*c, r, b->colour, Rop3Index(PATCOPY));
  return 1;
}

bool PatBlt(HDC dc, int x, int y, int width, int height, uint32_t rop) {
  DeviceContext* c = ContextOf(dc);
  if (!c || c->kind == DcKind::kInfo) return false;
  uint8_t index = Rop3Index(rop);
  if (Rop3UsesSource(index)) return false;
  BrushObject* b = BrushOf(c->state.brush);
  if (Rop3UsesPattern(index) && (!b || b->null)) return true;  // a null brush paints nothing
  // Negative sizes are accepted here: x = 10 with width -5 covers [5, 10). Without a brush, colour
  // 0 is passed, which has no effect because only operations that ignore the pattern get this far.
  QRect r = DeviceRect(PixelState(*c), x, y, x + width, y + height);
  PatternFill(*c, r, b ? b->colour : 0, index);
  return true;
}

}  // namespace tessaly
