/*
 * Tracks in client pixels what part of an ordinary window needs repainting, and makes drawing
 * contexts over its backing image, which is larger by the window's scale. Invalidation grows
 * rec.update; BeginPaint takes that region away and clips its DC to it, and EndPaint deletes the
 * DC. Drawing changes the backing image first, then a callback asks the Qt widget to refresh the
 * touched pixels. Widget-class windows have no update region here, so they drop out at
 * PaintableRec.
 */
#include <QPainter>

#include "platform/gdi/drawing.h"
#include "platform/gdi/surface_dc_qt.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
// itself, so the far edges come from left + width: a QRect at x 10, 5 wide, gives right = 15, not
// 14.
RECT ToRect(const QRect& r) {
  return RECT{static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()),
              static_cast<int16_t>(r.left() + r.width()), static_cast<int16_t>(r.top() + r.height())};
}

QRect ClientArea(const WindowRecord& rec) { return QRect(QPoint(0, 0), rec.clientSize); }

WindowRecord* PaintableRec(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  return rec != nullptr && !rec->isWidgetClass() ? rec : nullptr;
}

QRegion Scaled(const QRegion& region, int scale) {
  QRegion out;
  for (const QRect& r : region) out += QRect(r.topLeft() * scale, r.size() * scale);
  return out;
}

// Client pixels holding the backing pixels of `touched`.
QRect ClientPixelsOf(const QRect& touched, int scale) {
  if (scale == 1) return touched;
  // QRect edges are inclusive, so dividing both rounds outward to whole client pixels: at scale 2,
  // backing columns 3 to 6 give client columns 1 to 3.
  const int left = touched.left() / scale, top = touched.top() / scale;
  return QRect(QPoint(left, top), QPoint(touched.right() / scale, touched.bottom() / scale));
}

// A DC over the backing store whose drawing reaches the screen at once.
HDC SurfaceFor(WindowRecord& rec, const QRegion& clip) {
  // The callback holds a QPointer, not the record, so drawing through a DC that outlives the
  // widget skips the refresh.
  QPointer<QWidget> widget = rec.widget;
  QPoint origin = ClientOriginOf(rec.hwnd);
  const int scale = rec.scale;
  return CreateSurfaceDC(
      &rec.backing, QPoint(0, 0), Scaled(clip, scale),
      [widget, origin, scale](const QRect& touched) {
        if (widget) widget->update(ClientPixelsOf(touched, scale).translated(origin));
      },
      scale);
}

}  // namespace

void InvalidateRegion(WindowRecord& rec, const QRegion& region, bool erase) {
  QRegion inside = region & ClientArea(rec);
  if (inside.isEmpty()) return;
  rec.update += inside;
  // Erase is only ever switched on here: a later call with erase = false keeps an earlier request.
  if (erase) rec.erase = true;
}

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
  WindowRecord* rec = PaintableRec(hwnd);
  if (rec == nullptr) {
    // Controls repaint themselves.
    if (QWidget* widget = WidgetOf(hwnd)) widget->update();
    return IsWindow(hwnd);
  }
  InvalidateRegion(*rec, rect != nullptr ? ToQRect(*rect) : ClientArea(*rec), erase);
  return true;
}

bool ValidateRect(HWND hwnd, const RECT* rect) {
  WindowRecord* rec = PaintableRec(hwnd);
  if (rec == nullptr) return IsWindow(hwnd);
  if (rect == nullptr) rec->update = QRegion();
  else rec->update -= ToQRect(*rect);
  // Without this, an erase request whose area was validated would carry over to the next
  // invalidation made without erase.
  if (rec->update.isEmpty()) rec->erase = false;
  return true;
}

bool GetUpdateRect(HWND hwnd, RECT* rect, bool) {
  WindowRecord* rec = PaintableRec(hwnd);
  QRect box = rec != nullptr ? rec->update.boundingRect() : QRect();
  if (rect != nullptr) *rect = box.isEmpty() ? RECT{} : ToRect(box);
  return !box.isEmpty();
}

bool EraseWithClassBrush(HWND hwnd, HDC dc) {
  WindowRecord* rec = PaintableRec(hwnd);
  if (rec == nullptr || IsNull(rec->cls->wc.hbrBackground) || IsNull(dc)) return false;
  RECT all = ToRect(ClientArea(*rec));
  FillRect(dc, &all, rec->cls->wc.hbrBackground);  // the DC's clip keeps it to the region
  return true;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  WindowRecord* rec = PaintableRec(hwnd);
  if (rec == nullptr || ps == nullptr) return HDC{};
  // The region and flag are taken and cleared before WM_ERASEBKGND is sent, so whatever that
  // handler invalidates stays pending for the next paint.
  QRegion region = rec->update;
  bool erase = rec->erase;
  rec->update = QRegion();
  rec->erase = false;
  *ps = PAINTSTRUCT{};
  ps->hdc = SurfaceFor(*rec, region);
  ps->rcPaint = region.isEmpty() ? RECT{} : ToRect(region.boundingRect());
  // An answer of 0 means nobody erased, and fErase passes that on to the painter.
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(ps->hdc), 0) == 0;
  return ps->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps != nullptr && !IsNull(ps->hdc)) DeleteSurfaceDC(ps->hdc);
}

void UpdateWindow(HWND hwnd) {
  WindowRecord* rec = PaintableRec(hwnd);
  if (rec != nullptr && !rec->update.isEmpty() && IsWindowVisible(hwnd)) {
    SendMessage(hwnd, WM_PAINT, 0, 0);
  }
}

HDC GetDC(HWND hwnd) {
  WindowRecord* rec = PaintableRec(hwnd);
  if (rec == nullptr) return HDC{};
  return SurfaceFor(*rec, QRegion(ClientArea(*rec)));
}

int ReleaseDC(HWND, HDC dc) {
  if (IsNull(dc)) return 0;
  DeleteSurfaceDC(dc);
  return 1;
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
  WindowRecord* rec = PaintableRec(hwnd);
  if (rec == nullptr || (dx == 0 && dy == 0)) return;
  QRect area = (rect != nullptr ? ToQRect(*rect) : ClientArea(*rec)) & ClientArea(*rec);
  QRect limit = (clip != nullptr ? ToQRect(*clip) : ClientArea(*rec)) & ClientArea(*rec);
  // Target is where moved pixels land. With a client area 100 high and dy = -10, rows 10 to 99
  // land on 0 to 89, leaving rows 90 to 99 to be invalidated below.
  QRect target = area.translated(dx, dy) & area & limit;
  if (!target.isEmpty()) {
    const int s = rec->scale;
    const QRect from = target.translated(-dx, -dy);
    // Source and target may overlap in the same image, so the pixels are copied out before
    // drawing.
    QImage moved = rec->backing.copy(QRect(from.topLeft() * s, from.size() * s));
    QPainter painter(&rec->backing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target.topLeft() * s, moved);
  }
  // A pending update moves with the pixels it belongs to.
  QRegion pending = rec->update & area;
  rec->update -= area;
  rec->update += pending.translated(dx, dy) & area;
  InvalidateRegion(*rec, QRegion(area & limit) - QRegion(target), true);
  if (rec->widget) rec->widget->update(area.translated(ClientOriginOf(hwnd)));
}

}  // namespace tessaly
