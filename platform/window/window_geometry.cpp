/*
 * Converts between screen, widget and client coordinates and keeps window records in step with the
 * geometry Qt reports. The client area is the widget less its border and, on a top-level window,
 * its menu bar. Moves and resizes go to the widget first; the sync functions then compare it with
 * the size and position stored in the record and send WM_SIZE or WM_MOVE only on a difference.
 * Those messages can destroy the window, so a caller must fetch the record again before using it.
 */
#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

// QRect::right() is the last column inside, while RECT wants the one after it: left 10 and width
// 100 give 110, not 109. Edges are cut to 16 bits.
RECT ToRect(const QRect& r) {
  return RECT{static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()),
              static_cast<int16_t>(r.left() + r.width()), static_cast<int16_t>(r.top() + r.height())};
}

int MenuBarHeight(const WindowRecord& rec) {
  return rec.menuBar && !rec.isChild() ? rec.menuBar->sizeHint().height() : 0;
}

// The size of the frame the desktop adds around a top-level widget (0 before
// it is shown and on platforms without decorations).
QSize FrameExtra(const QWidget* widget) {
  return widget->frameGeometry().size() - widget->size();
}

bool Captioned(const WindowRecord& rec) { return (rec.style & WS_CAPTION) == WS_CAPTION; }

}  // namespace

void PlaceTopLevel(WindowRecord& rec, const QRect& outer, bool fitFrameWhenKnown) {
  QWidget* widget = rec.widget;
  const QSize extra = FrameExtra(widget);
  widget->move(outer.topLeft());
  // Qt's resize sets the size inside the frame, so the frame is taken off: an outer 800x600 with a
  // frame of 8x30 leaves 792x570. The clamp keeps a frame larger than the request from giving a
  // negative size.
  widget->resize((outer.size() - extra).expandedTo(QSize(0, 0)));
  // A desktop that frames windows does so only once they are shown.
  if (fitFrameWhenKnown && Captioned(rec) && extra.isEmpty()) rec.frameFit = outer;
  else rec.frameFit.reset();
}

// Second half of PlaceTopLevel for a window whose frame was not known yet. The request waits while
// the window is maximized, full screen or still without a frame; once applied it is cleared, so a
// later move by the user is not undone.
void ApplyPendingFrameFit(WindowRecord& rec) {
  if (!rec.frameFit || !rec.widget || rec.widget->isMaximized() || rec.widget->isFullScreen()) return;
  if (FrameExtra(rec.widget).isEmpty()) return;
  const QRect outer = *rec.frameFit;
  rec.frameFit.reset();
  PlaceTopLevel(rec, outer, false);
}

// The result is in the widget's own coordinates, not the screen's: a border of 1 and a menu bar 20
// high give (1, 21).
QPoint ClientOriginOf(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return QPoint(0, 0);
  return QPoint(rec->border(), rec->border() + MenuBarHeight(*rec));
}

QSize ClientSizeFromWidget(const WindowRecord& rec) {
  if (!rec.widget) return QSize(0, 0);
  QSize size = rec.widget->size() - QSize(2 * rec.border(), 2 * rec.border() + MenuBarHeight(rec));
  return size.expandedTo(QSize(0, 0));
}

// Rounds up to a whole factor: 1.25 gives 2. The 0.01 absorbs small errors, so 1.005 stays 1.
int DeviceScaleOf(const QWidget& widget) {
  return std::max(1, static_cast<int>(std::ceil(widget.devicePixelRatioF() - 0.01)));
}

void RenewBackingStore(WindowRecord& rec) {
  rec.scale = rec.widget ? DeviceScaleOf(*rec.widget) : 1;
  // The image is in device pixels, clientSize and update in logical ones. At least 1x1 is
  // allocated because a QImage with an empty size is null.
  rec.backing = QImage(rec.clientSize.expandedTo(QSize(1, 1)) * rec.scale, QImage::Format_RGB32);
  rec.backing.fill(Qt::white);
  rec.update = QRegion(QRect(QPoint(0, 0), rec.clientSize));
  rec.erase = true;
}

void SyncClientSize(WindowRecord& rec, uint16_t sizeKind) {
  QSize size = ClientSizeFromWidget(rec);
  if (size == rec.clientSize) return;
  QSize old = rec.clientSize;
  rec.clientSize = size;
  if (!rec.isWidgetClass()) {
    QImage grown(size.expandedTo(QSize(1, 1)) * rec.scale, QImage::Format_RGB32);
    grown.fill(Qt::white);
    // Both images use 4 bytes a pixel, so rows can be copied bytewise from the top left; what the
    // old image did not cover stays white.
    for (int y = 0; y < std::min(grown.height(), rec.backing.height()); ++y) {
      std::memcpy(grown.scanLine(y), rec.backing.constScanLine(y),
                  std::min(grown.bytesPerLine(), rec.backing.bytesPerLine()));
    }
    rec.backing = grown;
    rec.update &= QRect(QPoint(0, 0), size);
    UINT style = rec.cls->wc.style;
    bool redrawAll = ((style & CS_HREDRAW) != 0 && size.width() != old.width()) ||
                     ((style & CS_VREDRAW) != 0 && size.height() != old.height());
    // Growing from 200x100 to 250x100 exposes just the 50 new columns, while CS_HREDRAW
    // invalidates the whole area. Shrinking without a redraw style exposes nothing.
    QRegion exposed = redrawAll ? QRegion(QRect(QPoint(0, 0), size))
                                : QRegion(QRect(QPoint(0, 0), size)) - QRegion(QRect(QPoint(0, 0), old));
    InvalidateRegion(rec, exposed, true);
  }
  HWND hwnd = rec.hwnd;
  SendMessage(hwnd, WM_SIZE, sizeKind,
              MAKELPARAM(static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height())));
}

void SyncPosition(WindowRecord& rec) {
  if (!rec.widget) return;
  QPoint pos = rec.isChild() ? rec.widget->pos() - ClientOriginOf(rec.parent) : rec.widget->pos();
  if (pos == rec.lastPos) return;
  // Stored before sending, so a handler that causes another sync does not get the same move twice.
  rec.lastPos = pos;
  QPoint client = pos + QPoint(rec.border(), rec.border());
  SendMessage(rec.hwnd, WM_MOVE, 0,
              MAKELPARAM(static_cast<uint16_t>(client.x()), static_cast<uint16_t>(client.y())));
}

bool MoveWindow(HWND hwnd, int x, int y, int cx, int cy, bool repaint) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || !rec->widget) return false;
  cx = std::max(cx, 0);
  cy = std::max(cy, 0);
  QWidget* widget = rec->widget;
  if (rec->isChild()) {
    widget->setGeometry(QRect(x, y, cx, cy).translated(ClientOriginOf(rec->parent)));
  } else {
    PlaceTopLevel(*rec, QRect(x, y, cx, cy), false);
  }
  // Windows reports the change at once, shown or not; Qt would wait for the show.
  if ((rec = Rec(hwnd)) != nullptr) SyncPosition(*rec);
  if ((rec = Rec(hwnd)) != nullptr) SyncClientSize(*rec, SIZE_RESTORED);
  if ((rec = Rec(hwnd)) != nullptr && repaint) InvalidateRect(hwnd, nullptr, true);
  return true;
}

bool ShowWindow(HWND hwnd, int command) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || !rec->widget) return false;
  bool wasVisible = (rec->style & WS_VISIBLE) != 0;
  QWidget* widget = rec->widget;
  switch (command) {
    case SW_HIDE:
      rec->style &= ~WS_VISIBLE;
      widget->hide();
      if (GetCapture() == hwnd) ReleaseCapture();
      return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      rec->style |= WS_VISIBLE;
      widget->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      rec->style |= WS_VISIBLE;
      widget->showMaximized();
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      rec->style |= WS_VISIBLE;
      if (!rec->isChild() && (widget->isMinimized() || widget->isMaximized())) widget->showNormal();
      else widget->show();
      break;
    default:
      rec->style |= WS_VISIBLE;
      widget->show();
      break;
  }
  if (!rec->isChild() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
      command != SW_SHOWMINNOACTIVE) {
    SetActiveWindow(hwnd);
  }
  return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
  // A child is visible only if its ancestors up to the top-level window are; an owner does not
  // count. The test uses style bits, so a window covered by others still counts as visible.
  for (WindowRecord* rec = Rec(hwnd); rec != nullptr; rec = rec->isChild() ? Rec(rec->parent) : nullptr) {
    if ((rec->style & WS_VISIBLE) == 0) return false;
  }
  // The loop does not run for an unknown handle, which must still give false.
  return Rec(hwnd) != nullptr;
}

void GetClientRect(HWND hwnd, RECT* rect) {
  if (rect == nullptr) return;
  WindowRecord* rec = Rec(hwnd);
  *rect = RECT{};
  if (rec == nullptr) return;
  QSize size = ClientSizeFromWidget(*rec);
  rect->right = static_cast<int16_t>(size.width());
  rect->bottom = static_cast<int16_t>(size.height());
}

void GetWindowRect(HWND hwnd, RECT* rect) {
  if (rect == nullptr) return;
  *rect = RECT{};
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || !rec->widget) return;
  QWidget* widget = rec->widget;
  if (rec->isChild()) {
    *rect = ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  } else {
    *rect = ToRect(widget->frameGeometry());
  }
}

void ClientToScreen(HWND hwnd, POINT* point) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || point == nullptr || !rec->widget) return;
  // Client points start below the border and menu bar, so that offset is added before Qt maps from
  // widget to screen; ScreenToClient takes it off after mapping.
  QPoint p = rec->widget->mapToGlobal(ClientOriginOf(hwnd) + QPoint(point->x, point->y));
  *point = POINT{static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y())};
}

void ScreenToClient(HWND hwnd, POINT* point) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || point == nullptr || !rec->widget) return;
  QPoint p = rec->widget->mapFromGlobal(QPoint(point->x, point->y)) - ClientOriginOf(hwnd);
  *point = POINT{static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y())};
}

// Gives the null handle outside the client area, otherwise the topmost direct child that holds the
// point, or the parent itself if none does. Hidden and disabled children are not passed over.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  WindowRecord* rec = Rec(parent);
  if (rec == nullptr || !rec->widget) return HWND{};
  QSize client = ClientSizeFromWidget(*rec);
  if (point.x < 0 || point.y < 0 || point.x >= client.width() || point.y >= client.height()) {
    return HWND{};
  }
  QPoint at = ClientOriginOf(parent) + QPoint(point.x, point.y);
  const QObjectList& kids = rec->widget->children();  // bottom of the stack first
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* widget = qobject_cast<QWidget*>(*it);
    // An owned top-level window can be a Qt child too, but its geometry is in screen coordinates.
    if (widget == nullptr || widget->isWindow()) continue;
    HWND child = WindowOfWidget(widget);
    WindowRecord* c = Rec(child);
    if (c == nullptr || c->parent != parent) continue;
    if (widget->geometry().contains(at)) return child;
  }
  return parent;
}

HWND WindowFromPoint(POINT screenPoint) {
  QWidget* widget = QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y));
  return WindowContaining(widget);
}

bool BringWindowToTop(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || !rec->widget) return false;
  rec->widget->raise();
  if (!rec->isChild()) rec->widget->activateWindow();
  return true;
}

int GetSystemMetrics(int index) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect geometry = screen != nullptr ? screen->geometry() : QRect(0, 0, 800, 600);
  // Nominal sizes of the classic desktop where Qt has no equivalent.
  switch (index) {
    case SM_CXSCREEN: return geometry.width();
    case SM_CYSCREEN: return geometry.height();
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return geometry.width();
    // The screen height less the nominal caption of 20, so 1080 gives 1060.
    case SM_CYFULLSCREEN: return geometry.height() - 20;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    default: return 0;
  }
}

}  // namespace tessaly
