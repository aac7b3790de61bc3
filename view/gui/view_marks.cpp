#include "view/gui/view_marks.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly {
namespace {

constexpr COLORREF kInputMarkColour = RGB(0, 0, 255);

}  // namespace

void DrawInputMark(HDC dc, const RECT& mark) {
  if (mark.bottom == -1) return;
  HPEN pen = CreatePen(PS_SOLID, 1, kInputMarkColour);
  HPEN oldPen = SelectObject(dc, pen);
  const int oldMix = SetROP2(dc, R2_NOTXORPEN);
  MoveTo(dc, mark.left, mark.top);
  if (mark.right <= mark.left) {
    LineTo(dc, mark.left, mark.bottom);
  } else if (mark.bottom <= mark.top) {
    LineTo(dc, mark.right, mark.top);
  } else {
    LineTo(dc, mark.right, mark.top);
    LineTo(dc, mark.right, mark.bottom);
    LineTo(dc, mark.left, mark.bottom);
    LineTo(dc, mark.left, mark.top);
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
