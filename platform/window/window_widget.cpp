#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/window/message_queue.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

WindowSystem& Win() {
  static WindowSystem system;
  return system;
}

WindowRecord* Rec(HWND hwnd) {
  auto& windows = Win().windows;
  auto it = windows.find(static_cast<uint16_t>(hwnd));
  if (it == windows.end()) return nullptr;
  return it->second.get();
}

QElapsedTimer& Clock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}

WindowWidget::WindowWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void WindowWidget::paintEvent(QPaintEvent* event) {
  WindowRecord* rec = Rec(hwnd_);
  if (rec == nullptr) return;
  // The screen's pixel ratio changed (another screen, a new desktop scale):
  // the window is painted again at the new one.
  if (!rec->isWidgetClass() && DeviceScaleOf(*this) != rec->scale) RenewBackingStore(*rec);
  QPainter painter(this);
  painter.setClipRegion(event->region());
  // One backing pixel per device pixel where the scale is the screen's; a
  // fractional ratio (1.5) shows the backing's pixels smoothly resampled.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != rec->scale);
  painter.drawImage(QRectF(QPointF(ClientOriginOf(hwnd_)), QSizeF(rec->clientSize)), rec->backing,
                    QRectF(QPointF(0, 0), QSizeF(rec->clientSize * rec->scale)));
  if (rec->border() != 0) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  InQtHandler guard;
  if (WindowRecord* rec = Rec(hwnd_); rec != nullptr && !rec->isChild()) ApplyPendingFrameFit(*rec);
  if (WindowRecord* rec = Rec(hwnd_)) {
    if (rec->menuBar) rec->menuBar->setGeometry(0, 0, width(), rec->menuBar->sizeHint().height());
    SyncClientSize(*rec, isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
  }
}

void WindowWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  InQtHandler guard;
  if (WindowRecord* rec = Rec(hwnd_); rec != nullptr && !rec->isChild()) ApplyPendingFrameFit(*rec);
  if (WindowRecord* rec = Rec(hwnd_)) SyncPosition(*rec);
}

void WindowWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  InQtHandler guard;
  if (WindowRecord* rec = Rec(hwnd_); rec != nullptr && !rec->isChild()) ApplyPendingFrameFit(*rec);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The window procedure decides: DefWindowProc's WM_CLOSE destroys it. A
  // disabled window (under a modal dialog) cannot be closed, as on Windows,
  // nor one whose system menu greys Close.
  event->ignore();
  WindowRecord* rec = Rec(hwnd_);
  if (rec == nullptr || !AncestorsEnabled(*rec)) return;
  if (CloseQueryHook query = Win().closeQuery) {
    InQtHandler guard;
    if (!query(hwnd_)) return;
  }
  PostMessage(hwnd_, WM_CLOSE, 0, 0);
}

void WindowWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  InQtHandler guard;
  WindowRecord* rec = Rec(hwnd_);
  if (rec == nullptr) return;
  if (isMinimized()) {
    rec->clientSize = QSize(0, 0);
    SendMessage(hwnd_, WM_SIZE, SIZE_MINIMIZED, 0);
  } else {
    SyncClientSize(*rec, isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
  }
}

}  // namespace tessaly
