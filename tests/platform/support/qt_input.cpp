/*
 * Builds Qt mouse and key events and hands them to a widget with sendEvent, so the widget has
 * handled an event by the time a call returns. Functions that take an HWND look up its widget
 * through SendMouse or SendKey; the InFocus pair asks Qt which widget has the keys. When no widget
 * is found, the event is silently dropped.
 */
#include "tests/platform/support/qt_input.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/window/window_qt.h"

namespace tessaly::test {

namespace {

void SendMouse(HWND hwnd, QEvent::Type type, int x, int y, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  QWidget* widget = WidgetOf(hwnd);
  if (widget == nullptr) return;
  // Callers count from the client area, Qt from the widget's corner. With a client origin of (1,
  // 1), the client point (7, 9) becomes the local point (8, 10).
  QPointF local = QPointF(ClientOriginOf(hwnd) + QPoint(x, y));
  QPointF global = QPointF(widget->mapToGlobal(local.toPoint()));
  QMouseEvent event(type, local, global, button, buttons, mods);
  QCoreApplication::sendEvent(widget, &event);
}

void SendKey(HWND hwnd, QEvent::Type type, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
  QWidget* widget = WidgetOf(hwnd);
  if (widget == nullptr) return;
  QKeyEvent event(type, qtKey, mods, text);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// Qt reports the buttons held after the event, so a press lists its own button as held and
// ReleaseMouse lists none.
void PressMouse(HWND hwnd, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  SendMouse(hwnd, QEvent::MouseButtonPress, x, y, button, button, mods);
}

void ReleaseMouse(HWND hwnd, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  SendMouse(hwnd, QEvent::MouseButtonRelease, x, y, button, Qt::NoButton, mods);
}

void DoubleClickMouse(HWND hwnd, int x, int y, Qt::MouseButton button) {
  // Qt's sequence, which is also Windows': down, up, double click, up.
  PressMouse(hwnd, x, y, button);
  ReleaseMouse(hwnd, x, y, button);
  SendMouse(hwnd, QEvent::MouseButtonDblClick, x, y, button, button, Qt::NoModifier);
  ReleaseMouse(hwnd, x, y, button);
}

void MoveMouse(HWND hwnd, int x, int y, Qt::MouseButtons held) {
  SendMouse(hwnd, QEvent::MouseMove, x, y, Qt::NoButton, held, Qt::NoModifier);
}

void PressKey(HWND hwnd, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
  SendKey(hwnd, QEvent::KeyPress, qtKey, text, mods);
}

void ReleaseKey(HWND hwnd, int qtKey, Qt::KeyboardModifiers mods) {
  SendKey(hwnd, QEvent::KeyRelease, qtKey, QString(), mods);
}

namespace {

QWidget* DesktopKeyTarget() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

void SendKeyInFocus(QEvent::Type type, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
  QWidget* widget = DesktopKeyTarget();
  if (widget == nullptr) return;
  QKeyEvent event(type, qtKey, mods, text);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

void PressKeyInFocus(int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
  SendKeyInFocus(QEvent::KeyPress, qtKey, text, mods);
}

void ReleaseKeyInFocus(int qtKey, Qt::KeyboardModifiers mods) { SendKeyInFocus(QEvent::KeyRelease, qtKey, {}, mods); }

void TypeText(HWND hwnd, const QString& text) {
  for (QChar c : text) {
    QChar upper = c.toUpper();
    // Qt's key codes for ASCII letters are the capitals' character codes, so 'a' gives 0x41,
    // Qt::Key_A. Other characters go as Key_unknown, and only the text tells which was typed.
    int key = upper.unicode() < 0x80 ? static_cast<int>(upper.unicode()) : static_cast<int>(Qt::Key_unknown);
    // Only capital letters bring Shift; a character such as '!' is sent without it.
    Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    PressKey(hwnd, key, QString(c), mods);
    ReleaseKey(hwnd, key, mods);
  }
}

}  // namespace tessaly::test
