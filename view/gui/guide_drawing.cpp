/*
 * Draws guide lines so that a second drawing over the same place removes them. DrawGuidesOn
 * obtains a context for the view, DrawGuides sets the page mapping on it and goes through both
 * guide lists, and DrawGuideLine draws a single line in whatever units the context then has.
 */
#include "view/gui/guide_drawing.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "view/guide_lines.h"
#include "view/gui/view_painting.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

constexpr COLORREF kGuideColour = RGB(255, 0, 0);

}  // namespace

void DrawGuideLine(HDC dc, int position, POINT topLeft, POINT bottomRight, int kind) {
  HPEN pen = CreatePen(PS_SOLID, 1, kGuideColour);
  HPEN oldPen = SelectObject(dc, pen);
  // Combining pen and screen this way gives red on white, and the same operation repeated restores
  // the earlier pixels.
  const int oldMix = SetROP2(dc, R2_NOTXORPEN);
  if (kind == kGuideHorizontal) {
    MoveTo(dc, topLeft.x, position);
    LineTo(dc, bottomRight.x, position);
  } else {
    MoveTo(dc, position, topLeft.y);
    LineTo(dc, position, bottomRight.y);
  }
  SetROP2(dc, oldMix);
  SelectObject(dc, oldPen);
  // The pen can be deleted only after the old one is selected again.
  DeleteObject(pen);
}

void DrawGuides(HDC dc, SIZE client) {
  const GuideLines& guides = Guides();
  if (Painting().activeTool == kToolSelectImage || (guides.hCount == 0 && guides.vCount == 0)) return;
  const int saved = SaveDC(dc);
  SetViewPageMapping(dc, client);
  POINT corners[2] = {{0, 0}, {client.cx, client.cy}};
  // Guide positions are used in page units, so the client corners are converted to the same units.
  // This must follow SetViewPageMapping, whose mapping DPtoLP applies in reverse.
  DPtoLP(dc, corners, 2);
  for (int i = 0; i < guides.hCount && i < kMaxGuides; ++i)
    DrawGuideLine(dc, guides.hGuides[size_t(i)], corners[0], corners[1], kGuideHorizontal);
  for (int i = 0; i < guides.vCount && i < kMaxGuides; ++i)
    DrawGuideLine(dc, guides.vGuides[size_t(i)], corners[0], corners[1], kGuideVertical);
  RestoreDC(dc, saved);
}

void DrawGuidesOn(HWND view) {
  HDC dc = GetDC(view);
  if (IsNull(dc)) return;
  RECT client;
  GetClientRect(view, &client);
  DrawGuides(dc, SIZE{client.right, client.bottom});
  ReleaseDC(view, dc);
}

}  // namespace tessaly
