/*
 * Runs the three ruler windows through one window procedure, which tells them apart by comparing
 * the handle with the stored set. Painting fills the background, then draws the unit text or the
 * ticks, placed by the shared view's scale and scroll. Pointer marks are inverted straight onto
 * the windows while their positions live in the shared paint state, so the repaint and pointer
 * paths must agree on what is on screen. Creation fills the handle set; destruction clears it and
 * the mark positions but keeps the form view.
 */
#include "panes/gui/rulers.h"

#include <string>

#include "app/app_globals.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "panes/ruler_ticks.h"
#include "platform/base/state_reset.h"
#include "platform/base/string_resources.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/menu/menu.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "view/gui/guide_drawing.h"
#include "view/gui/guide_dragging.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

constexpr DWORD kRulerStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
// Being positive, it is taken by CreateFont as the cell height, not the character height.
constexpr int kFontHeight = 8;
constexpr const char* kFontFace = "MS Sans Serif";
constexpr int kRulerDepth = 24;       // the ticks end at the ruler's far edge
// With the far edge at 24, the three starts give ticks of 6, 8 and 12 pixels; LineTo leaves out
// its end point.
constexpr int kShortTickStart = 18;
constexpr int kMediumTickStart = 16;
constexpr int kLongTickStart = 12;
constexpr int kLabelInset = 2;        // from the ruler's near edge

// kNone covers messages that arrive while CreateWindow is still running, before CreateRulers has
// stored the handle.
enum class Pane { kCorner, kHorizontal, kVertical, kNone };

Pane PaneOf(HWND hwnd) {
  const RulerWindows& r = Rulers();
  if (hwnd == r.corner) return Pane::kCorner;
  if (hwnd == r.horizontal) return Pane::kHorizontal;
  if (hwnd == r.vertical) return Pane::kVertical;
  return Pane::kNone;
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
}

HPEN StockPen(int index) { return FromGdiObject<HPEN>(GetStockObject(index)); }

// The pointer's mark: a guide line across the ruler (drawn again, it is gone).
void DrawMark(HDC dc, int position, const RECT& across, RulerAxis axis) {
  // The mark crosses its ruler, so the horizontal ruler takes the vertical kind of guide line and
  // the other way round.
  DrawGuideLine(dc, position, POINT{across.left, across.top}, POINT{across.right, across.bottom},
                axis == RulerAxis::kHorizontal ? kGuideVertical : kGuideHorizontal);
}

// Every command other than IDM_UNIT_CM counts as inches.
RulerUnit CurrentUnit() { return App().rulerUnit == IDM_UNIT_CM ? RulerUnit::kCm : RulerUnit::kInch; }

// Collected anew for each paint, so a change of unit, zoom or scroll shows in the ruler only once
// it is repainted.
RulerScale ScaleFor(RulerAxis axis) {
  const ViewState& view = View();
  RulerScale scale;
  scale.unit = CurrentUnit();
  scale.axis = axis;
  scale.zoomScale = view.zoomScale;
  scale.pixelsPerUnit = RulerPixelsPerUnit(scale.unit, Doc().xDpi, Doc().yDpi, Process().referenceDpi);
  scale.scroll = axis == RulerAxis::kHorizontal ? view.scrollX : view.scrollY;
  return scale;
}

int TickStart(TickLength length) {
  switch (length) {
    case TickLength::kShort: return kShortTickStart;
    case TickLength::kMedium: return kMediumTickStart;
    case TickLength::kLong: return kLongTickStart;
  }
  return kShortTickStart;
}

// One tick across the ruler at `at`; a long one has a white line beside it.
void DrawTick(HDC dc, RulerAxis axis, const RulerTick& tick) {
  const int start = TickStart(tick.length);
  const bool horizontal = axis == RulerAxis::kHorizontal;
  // Stock pens need no deleting, and Paint selects the earlier pen again at the end, so nothing is
  // restored here.
  SelectObject(dc, StockPen(BLACK_PEN));
  if (horizontal) Line(dc, tick.at, start, tick.at, kRulerDepth);
  else Line(dc, start, tick.at, kRulerDepth, tick.at);
  if (tick.length != TickLength::kLong) return;
  SelectObject(dc, StockPen(WHITE_PEN));
  if (horizontal) Line(dc, tick.at + 1, start, tick.at + 1, kRulerDepth);
  else Line(dc, start, tick.at + 1, kRulerDepth, tick.at + 1);
}

void DrawLabel(HDC dc, RulerAxis axis, const RulerTick& tick, const TEXTMETRIC& metrics) {
  const std::string text = std::to_string(tick.label);
  const int start = LabelStart(axis, tick, metrics.tmAveCharWidth, metrics.tmHeight);
  if (axis == RulerAxis::kHorizontal) TextOut(dc, start, kLabelInset, text.c_str(), int(text.size()));
  else TextOut(dc, kLabelInset, start, text.c_str(), int(text.size()));
}

void PaintScale(HDC dc, RulerAxis axis, const RECT& update, const RECT& client) {
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, StockPen(WHITE_PEN));
  const bool horizontal = axis == RulerAxis::kHorizontal;
  if (horizontal) Line(dc, 0, 0, client.right, 0);
  else Line(dc, 0, 0, 0, client.bottom);
  const int from = horizontal ? update.left : update.top;
  const int to = horizontal ? update.right : update.bottom;
  // Ticks are asked for only along the part being repainted, in the ruler's own direction.
  for (const RulerTick& tick : RulerTicks(ScaleFor(axis), from, to)) {
    DrawTick(dc, axis, tick);
    if (tick.label != kNoLabel) DrawLabel(dc, axis, tick, metrics);
  }
  // The pointer's mark survives the repaint.
  const PaintState& painting = Painting();
  const int mark = horizontal ? painting.rulerMarkX : painting.rulerMarkY;
  // The background fill has wiped the mark inside the update area, so a single inverting draw
  // brings it back. It spans `update` only, because the mark outside that area is still on screen
  // and must not be inverted. Zero means no mark.
  if (mark != 0 && mark >= from && mark < to) DrawMark(dc, mark, update, axis);
}

void PaintCorner(HDC dc, const RECT& client) {
  SelectObject(dc, StockPen(WHITE_PEN));
  Line(dc, 0, 0, client.right, 0);
  Line(dc, 0, 0, 0, client.bottom);
  // The unit's command number doubles as its string id; without such a string the box shows no
  // text.
  const char* unit = StringText(App().rulerUnit);
  RECT box = client;
  if (unit) DrawText(dc, unit, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (IsNull(dc)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  HFONT font = CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kFontFace);
  HFONT previousFont = SelectObject(dc, font);
  HPEN previousPen = SelectObject(dc, StockPen(BLACK_PEN));
  switch (PaneOf(hwnd)) {
    case Pane::kCorner: PaintCorner(dc, client); break;
    case Pane::kHorizontal: PaintScale(dc, RulerAxis::kHorizontal, ps.rcPaint, client); break;
    case Pane::kVertical: PaintScale(dc, RulerAxis::kVertical, ps.rcPaint, client); break;
    case Pane::kNone: break;
  }
  SelectObject(dc, previousPen);
  // The created font has to be out of the context before DeleteObject, since a GDI object should
  // not be deleted while it is selected.
  SelectObject(dc, previousFont);
  DeleteObject(font);
  EndPaint(hwnd, &ps);
}

// The popup "UNIT" at the click; the main window receives the choice.
void OpenUnitPopup(HWND hwnd, POINT point) {
  HMENU menu = LoadMenu(GetWindowWord(hwnd, GWW_HINSTANCE), kRulerUnitMenuName);
  if (IsNull(menu)) return;
  // The click is in client coordinates, but TrackPopupMenu expects screen coordinates.
  ClientToScreen(hwnd, &point);
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTBUTTON, point.x, point.y, 0, GetParent(hwnd), nullptr);
  // Destroying the loaded menu also destroys its submenu, the popup just shown.
  DestroyMenu(menu);
}

HWND CreateRuler(HWND mainWindow, HINSTANCE instance, const PanePlace& place) {
  return CreateWindow(kRulerClass, "", kRulerStyle, place.x, place.y, place.width, place.height, mainWindow, HMENU{},
                      instance, nullptr);
}

void Move(HWND ruler, const PanePlace& place) {
  if (!IsNull(ruler)) MoveWindow(ruler, place.x, place.y, place.width, place.height, true);
}

void Repaint(HWND ruler) {
  // In Windows, InvalidateRect takes a null handle to mean all windows, so an absent ruler must
  // stop here.
  if (IsNull(ruler)) return;
  InvalidateRect(ruler, nullptr, true);
  UpdateWindow(ruler);
}

// Moves one ruler's mark from `mark` to `to`, on a context of the ruler.
void MoveMark(HWND ruler, int16_t& mark, int16_t to, RulerAxis axis) {
  if (IsNull(ruler) || mark == to) return;
  HDC dc = GetDC(ruler);
  RECT client;
  GetClientRect(ruler, &client);
  if (mark != 0) DrawMark(dc, mark, client, axis);
  mark = to;
  if (mark != 0) DrawMark(dc, mark, client, axis);
  ReleaseDC(ruler, dc);
}

void OnButtonDown(HWND hwnd, POINT point) {
  switch (PaneOf(hwnd)) {
    case Pane::kCorner: OpenUnitPopup(hwnd, point); break;
    case Pane::kHorizontal: StartNewGuide(Rulers().formView, true); break;
    case Pane::kVertical: StartNewGuide(Rulers().formView, false); break;
    case Pane::kNone: break;
  }
}

// A ruler destroyed with its parent leaves no handle behind.
void ForgetWindow(HWND hwnd) {
  RulerWindows& r = Rulers();
  for (HWND* ruler : {&r.corner, &r.horizontal, &r.vertical})
    if (*ruler == hwnd) *ruler = HWND{};
}

}  // namespace

// Built at the first call, so it does not depend on the order in which files initialize their
// statics.
RulerWindows& Rulers() {
  static RulerWindows windows;
  return windows;
}

// Clears the form view too, unlike DestroyRulers, and destroys no window.
void ResetRulers() { Rulers() = RulerWindows{}; }

void SetRulersFormView(HWND view) { Rulers().formView = view; }

bool OverRulers(POINT screenPoint) {
  const RulerWindows& r = Rulers();
  for (HWND ruler : {r.corner, r.horizontal, r.vertical}) {
    if (IsNull(ruler)) continue;
    RECT place;
    GetWindowRect(ruler, &place);
    // Right and bottom lie just outside the window: one spanning 0 to 24 contains 23 but not 24.
    if (screenPoint.x >= place.left && screenPoint.x < place.right && screenPoint.y >= place.top &&
        screenPoint.y < place.bottom)
      return true;
  }
  return false;
}

namespace {

const StateReset kReset{"rulers", ResetStage::WindowParts, ResetRulers};

}  // namespace

// The corner box can stand for all three, since they are created and destroyed together.
bool RulersExist() { return !IsNull(Rulers().corner); }

bool CreateRulers(HWND mainWindow, HINSTANCE instance, const PaneLayout& layout) {
  RulerWindows& r = Rulers();
  r.corner = CreateRuler(mainWindow, instance, layout.rulerCorner);
  r.horizontal = CreateRuler(mainWindow, instance, layout.horizontalRuler);
  r.vertical = CreateRuler(mainWindow, instance, layout.verticalRuler);
  // Checked after all three attempts; DestroyRulers passes over the handles that are null.
  if (IsNull(r.corner) || IsNull(r.horizontal) || IsNull(r.vertical)) {
    DestroyRulers();
    return false;
  }
  return true;
}

void DestroyRulers() {
  RulerWindows& r = Rulers();
  // The list holds copies of the handles, so the loop is not disturbed when WM_DESTROY makes
  // ForgetWindow clear the stored ones.
  for (HWND ruler : {r.corner, r.horizontal, r.vertical})
    if (!IsNull(ruler)) DestroyWindow(ruler);
  r = RulerWindows{HWND{}, HWND{}, HWND{}, r.formView};
  // A leftover position would be painted as a mark in rulers created later.
  Painting().rulerMarkX = 0;
  Painting().rulerMarkY = 0;
}

void PlaceRulers(const PaneLayout& layout) {
  const RulerWindows& r = Rulers();
  Move(r.corner, layout.rulerCorner);
  Move(r.horizontal, layout.horizontalRuler);
  Move(r.vertical, layout.verticalRuler);
}

// Each test shuts out the other choices: 0 passes all three, 1 reaches only the horizontal ruler
// and 2 only the vertical one.
void RepaintRulers(int which) {
  const RulerWindows& r = Rulers();
  if (which == kRepaintAllRulers) Repaint(r.corner);
  if (which != kRepaintVerticalRuler) Repaint(r.horizontal);
  if (which != kRepaintHorizontalRuler) Repaint(r.vertical);
}

void MirrorPointerInRulers(POINT point) {
  const RulerWindows& r = Rulers();
  PaintState& painting = Painting();
  MoveMark(r.horizontal, painting.rulerMarkX, point.x, RulerAxis::kHorizontal);
  MoveMark(r.vertical, painting.rulerMarkY, point.y, RulerAxis::kVertical);
}

LRESULT RULLERWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_DESTROY:
      ForgetWindow(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      // Released over a ruler: no guide.
      CancelGuideDrag(Rulers().formView);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly
