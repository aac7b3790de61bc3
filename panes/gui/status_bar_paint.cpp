// Painting the status bar: the two edge lines, the sunken pane frames, the
// help line, the zoom box and the progress display.
#include <cstdio>
#include <cstring>

#include "panes/gui/status_bar_state.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "view/view_state.h"

namespace tessaly {

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kProgressBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

HBRUSH Stock(int brush) { return FromGdiObject<HBRUSH>(GetStockObject(brush)); }

void Fill(HDC dc, int left, int top, int right, int bottom, int brush) {
  // Coordinates must fit in 16 bits, because the casts drop anything above.
  RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
         static_cast<int16_t>(bottom)};
  FillRect(dc, &r, Stock(brush));
}

// Dark grey above and left, white below and right, one pixel outside `pane`.
void DrawSunkenFrame(HDC dc, const RECT& pane) {
  // For a pane from (10, 4) to (50, 20), grey fills row 3 and column 9, white fills row 20 and
  // column 50. The corners where the colours meet, (50, 3) and (9, 20), come out white.
  Fill(dc, pane.left - 1, pane.top - 1, pane.right, pane.top, GRAY_BRUSH);
  Fill(dc, pane.left - 1, pane.top, pane.left, pane.bottom, GRAY_BRUSH);
  Fill(dc, pane.left - 1, pane.bottom, pane.right + 1, pane.bottom + 1, WHITE_BRUSH);
  Fill(dc, pane.right, pane.top - 1, pane.right + 1, pane.bottom, WHITE_BRUSH);
}

// Fills `area` light grey and writes `text` on one line, vertically centred.
void WriteInArea(HDC dc, RECT area, const char* text, UINT align) {
  FillRect(dc, &area, Stock(LTGRAY_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBlack);
  // DT_NOPREFIX keeps an ampersand in the text from turning into an underline; DT_VCENTER works
  // only together with DT_SINGLELINE.
  DrawText(dc, text, -1, &area, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Saves the context's state and restores it on leaving the block, so the font, colours and
// background mode set meanwhile do not reach the caller. It cannot be copied, as a second
// destructor would restore the same level again.
class DrawingScope {
 public:
  DrawingScope(HDC dc, const StatusBarState& bar) : dc_(dc), level_(SaveDC(dc)) {
    if (!IsNull(bar.font)) SelectObject(dc, bar.font);
  }
  ~DrawingScope() { RestoreDC(dc_, level_); }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;

 private:
  HDC dc_;
  int level_;
};

void DrawMagnifier(HDC dc, const StatusBarState& bar) {
  BITMAP info;
  if (IsNull(bar.magnifier) || GetObject(ToGdiObject(bar.magnifier), sizeof info, &info) == 0) return;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP previous = SelectObject(memory, bar.magnifier);
  const RECT& pane = bar.panes.zoom;
  // A bitmap 12 pixels high in a pane of 20 starts 4 pixels below the pane's top.
  const int y = pane.top + (pane.bottom - pane.top - info.bmHeight) / 2;
  BitBlt(dc, pane.left + kMagnifierOffset, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  // A bitmap can be selected into only one context at a time, so it is released here for the next
  // paint.
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace

void DrawHelpPane(HDC dc, const StatusBarState& bar) {
  DrawingScope scope(dc, bar);
  WriteInArea(dc, HelpTextArea(bar.panes.help), bar.helpText, DT_LEFT);
}

void DrawZoomPane(HDC dc, const StatusBarState& bar) {
  if (View().zoomScale == 0) return;  // no scale yet: the box stays as it is
  DrawingScope scope(dc, bar);
  DrawMagnifier(dc, bar);
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", ZoomPercent(View().zoomScale));
  WriteInArea(dc, ZoomTextArea(bar.panes.zoom), text, DT_LEFT);
}

// Leaves out the progress display, which DrawProgress puts over the help pane by itself.
void PaintStatusBar(HDC dc, const StatusBarState& bar, const RECT& client) {
  Fill(dc, client.left, 0, client.right, 1, BLACK_BRUSH);
  Fill(dc, client.left, 1, client.right, 2, WHITE_BRUSH);
  DrawSunkenFrame(dc, bar.panes.help);
  DrawSunkenFrame(dc, bar.panes.zoom);
  DrawHelpPane(dc, bar);
  DrawZoomPane(dc, bar);
}

void DrawProgress(HDC dc, const StatusBarState& bar, int percent) {
  DrawingScope scope(dc, bar);
  // Measured on the widest text and after the scope has selected the bar's font, so the box keeps
  // its width as the percentage grows.
  const int boxTextWidth = LOWORD(GetTextExtent(dc, "100%", 4));
  const ProgressLayout layout = ComputeProgressLayout(bar.panes.help, boxTextWidth, percent);

  char number[16];
  std::snprintf(number, sizeof number, "%3d%%", percent);
  RECT box = layout.box;
  WriteInArea(dc, box, number, DT_CENTER);
  Fill(dc, layout.edgeX, box.top, layout.edgeX + 1, box.bottom, WHITE_BRUSH);

  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  // The text is placed by both parts taken together, so its origin does not move with the
  // percentage.
  const RECT whole{layout.done.left, layout.done.top, layout.rest.right, layout.rest.bottom};
  const int x = whole.left + 2;
  const int y = CentredTextTop(whole, metrics.tmHeight);
  const UINT length = static_cast<UINT>(std::strlen(bar.helpText));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kProgressBlue);
  SetTextColor(dc, kWhite);
  // The same text is drawn twice from one origin, clipped first to the done part and then to the
  // rest, so a letter on the boundary is white on blue to one side and black on grey to the other.
  // ETO_OPAQUE fills each rectangle, which is what paints the bar itself.
  ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &layout.done, bar.helpText, length, nullptr);
  SetBkColor(dc, kLightGrey);
  SetTextColor(dc, kBlack);
  ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &layout.rest, bar.helpText, length, nullptr);
}

}  // namespace tessaly
