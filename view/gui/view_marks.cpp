#include "view/gui/view_marks.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly {
namespace {

constexpr COLORREF kInputMarkColour = RGB(0, 0, 255);

// From (x0, y0) up to, not including, (x1, y1).
void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
}

}  // namespace

void DrawInputMark(HDC dc, const RECT& mark) {
  if (mark.bottom == -1) return;
  HPEN pen = CreatePen(PS_SOLID, 1, kInputMarkColour);
  HPEN oldPen = SelectObject(dc, pen);
  const int oldMix = SetROP2(dc, R2_NOTXORPEN);
  if (mark.right <= mark.left) {
    Line(dc, mark.left, mark.top, mark.left, mark.bottom);
  } else if (mark.bottom <= mark.top) {
    Line(dc, mark.left, mark.top, mark.right, mark.top);
  } else {
    // The closed outline through the four corners, each pixel once; every
    // side goes right or down, which rasterises the same in any direction.
    Line(dc, mark.left, mark.top, mark.right, mark.top);
    Line(dc, mark.right, mark.top, mark.right, mark.bottom);
    Line(dc, mark.left + 1, mark.bottom, mark.right + 1, mark.bottom);
    Line(dc, mark.left, mark.top + 1, mark.left, mark.bottom + 1);
  }
  SetROP2(dc, oldMix);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void DrawInvertFrame(HDC dc, const RECT& frame, bool dotted) {
  // The mapping goes back as a whole: switching to MM_TEXT drops the extents.
  const int saved = SaveDC(dc);
  HPEN pen = CreatePen(dotted ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
  SelectObject(dc, FromGdiObject<HBRUSH>(GetStockObject(NULL_BRUSH)));
  SelectObject(dc, pen);
  SetROP2(dc, dotted ? R2_NOTXORPEN : R2_NOT);
  SetMapMode(dc, MM_TEXT);
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  RestoreDC(dc, saved);
  DeleteObject(pen);
}

}  // namespace tessaly
