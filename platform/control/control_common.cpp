/*
 * Gives the control procedures their shared ways of reading styles, notifying the parent and
 * moving between window messages and Qt. Points arrive packed in lParam, are unpacked with their
 * sign and are shifted from client to widget coordinates. MouseEventFor builds on these steps and
 * a table of message shapes to make the Qt event for a mouse message. Nothing is stored between
 * calls.
 */
#include "platform/control/control_common_qt.h"

#include <QPainter>

#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace tessaly::control {

uint32_t StyleOf(HWND hwnd) { return static_cast<uint32_t>(GetWindowLong(hwnd, GWL_STYLE)); }

// All the given bits must be set, not just one of them.
bool HasStyle(HWND hwnd, uint32_t bits) { return (StyleOf(hwnd) & bits) == bits; }

// SendMessage returns only after the parent has handled the notification, and the handler may
// destroy the control. The result says whether the control still exists; on false the caller must
// not touch its widget or state.
bool NotifyParent(HWND control, uint16_t code) {
  HWND parent = GetParent(control);
  if (IsWindow(parent)) {
    auto id = static_cast<WPARAM>(GetDlgCtrlID(control));
    // The low word of lParam holds the control's handle and the high word the code; wParam carries
    // the id alone.
    SendMessage(parent, WM_COMMAND, id, MAKELPARAM(static_cast<uint16_t>(control), code));
  }
  return IsWindow(control);
}

// The coordinates are signed: a captured pointer 5 pixels left of the client area gives -5 and not
// 65531.
QPoint PointOf(LPARAM lParam) { return QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

QPoint ClientToWidget(HWND hwnd, QPoint client, const QWidget* target) {
  QWidget* top = WidgetOf(hwnd);
  // With the client area at (3, 22) in the window's widget, client point (10, 5) becomes (13, 27)
  // there. A target placed at (3, 22) maps that back to (10, 5); a null target leaves it in the
  // window's widget.
  QPoint inTop = client + ClientOriginOf(hwnd);
  if (!top || !target || target == top) return inTop;
  return target->mapFrom(top, inTop);
}

namespace {

struct MouseShape {
  UINT message;
  QEvent::Type type;
  Qt::MouseButton button;
};

// Messages not listed here make MouseEventFor return null. A move has no button of its own, so the
// held ones come from wParam alone.
constexpr MouseShape kMouseShapes[] = {
    {WM_MOUSEMOVE, QEvent::MouseMove, Qt::NoButton},
    {WM_LBUTTONDOWN, QEvent::MouseButtonPress, Qt::LeftButton},
    {WM_LBUTTONUP, QEvent::MouseButtonRelease, Qt::LeftButton},
    {WM_LBUTTONDBLCLK, QEvent::MouseButtonDblClick, Qt::LeftButton},
    {WM_RBUTTONDOWN, QEvent::MouseButtonPress, Qt::RightButton},
    {WM_RBUTTONUP, QEvent::MouseButtonRelease, Qt::RightButton},
    {WM_RBUTTONDBLCLK, QEvent::MouseButtonDblClick, Qt::RightButton},
};

Qt::MouseButtons ButtonsOf(WPARAM keys) {
  Qt::MouseButtons buttons;
  if (keys & MK_LBUTTON) buttons |= Qt::LeftButton;
  if (keys & MK_RBUTTON) buttons |= Qt::RightButton;
  if (keys & MK_MBUTTON) buttons |= Qt::MiddleButton;
  return buttons;
}

// The mouse message flags cover Shift and Control only, so Alt is not reported.
Qt::KeyboardModifiers ModifiersOf(WPARAM keys) {
  Qt::KeyboardModifiers modifiers;
  if (keys & MK_SHIFT) modifiers |= Qt::ShiftModifier;
  if (keys & MK_CONTROL) modifiers |= Qt::ControlModifier;
  return modifiers;
}

}  // namespace

std::unique_ptr<QMouseEvent> MouseEventFor(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         const QWidget* target) {
  for (const MouseShape& shape : kMouseShapes) {
    if (shape.message != message) continue;
    QPointF local = ClientToWidget(hwnd, PointOf(lParam), target);
    // Without a target there is no widget to map from, so the global position repeats the local
    // one.
    QPointF global = target ? QPointF(target->mapToGlobal(local.toPoint())) : local;
    Qt::MouseButtons buttons = ButtonsOf(wParam);
    // Windows reports the buttons held after the change; Qt's press includes the
    // pressed button and its release excludes it, which is the same thing.
    if (shape.type == QEvent::MouseButtonPress || shape.type == QEvent::MouseButtonDblClick)
      buttons |= shape.button;
    // Clears the released button even if wParam still lists it.
    if (shape.type == QEvent::MouseButtonRelease) buttons &= ~Qt::MouseButtons(shape.button);
    return std::make_unique<QMouseEvent>(shape.type, local, global, shape.button, buttons,
                                         ModifiersOf(wParam));
  }
  return nullptr;
}

void PaintBorder(QWidget* widget) {
  QPainter painter(widget);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws one pixel beyond the rectangle's width and height, so a widget of 100 x
  // 20 needs 99 x 19 to keep its right and bottom edges visible.
  painter.drawRect(widget->rect().adjusted(0, 0, -1, -1));
}

}  // namespace tessaly::control
