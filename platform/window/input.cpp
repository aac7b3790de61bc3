#include <QCursor>
#include <QGuiApplication>

#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

// Offscreen (the tests) there is no pointer to ask or grab.
bool HasRealPointer() {
  return QGuiApplication::instance() != nullptr &&
         QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Moves our focus to `hwnd` and sends the focus messages; `moveQtFocus`
// gives the Qt keyboard focus along (not when Qt already moved it).
HWND ChangeFocus(HWND hwnd, bool moveQtFocus) {
  WindowSystem& w = Win();
  HWND old = IsWindow(w.focus) ? w.focus : HWND{};
  if (hwnd == old) return old;
  w.focus = hwnd;
  if (!IsNull(old)) SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
  if (w.focus != hwnd || !IsWindow(hwnd)) return old;  // the old window moved it on
  if (moveQtFocus) {
    if (QWidget* widget = WidgetOf(hwnd)) widget->setFocus(Qt::OtherFocusReason);
  }
  if (w.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
  return old;
}

}  // namespace

HWND SetFocus(HWND hwnd) {
  if (!IsNull(hwnd) && !IsWindow(hwnd)) return HWND{};
  return ChangeFocus(hwnd, true);
}

void NoteQtFocus(HWND hwnd) {
  if (Win().focus == hwnd) return;
  // Qt may hand its focus to a window that takes no input (a late activation
  // of a window disabled under a modal dialog): our focus stays where it is.
  WindowRecord* rec = Rec(hwnd);
  if (rec != nullptr && !AncestorsEnabled(*rec)) return;
  HWND target = ActivatableWindowFor(hwnd);
  if (IsNull(target) || (target != hwnd && !IsChild(target, hwnd))) return;
  ChangeFocus(hwnd, false);
}

HWND GetFocus() { return IsWindow(Win().focus) ? Win().focus : HWND{}; }

HWND SetCapture(HWND hwnd) {
  WindowSystem& w = Win();
  HWND old = IsWindow(w.capture) ? w.capture : HWND{};
  if (!IsWindow(hwnd)) return old;
  if (QWidget* previous = WidgetOf(old); previous != nullptr && old != hwnd && HasRealPointer()) {
    previous->releaseMouse();
  }
  w.capture = hwnd;
  // Qt delivers every mouse event to a grabbing widget, inside or outside.
  if (QWidget* widget = WidgetOf(hwnd); widget != nullptr && widget->isVisible() && HasRealPointer()) {
    widget->grabMouse();
  }
  return old;
}

void ReleaseCapture() {
  WindowSystem& w = Win();
  if (QWidget* widget = WidgetOf(w.capture); widget != nullptr && HasRealPointer()) widget->releaseMouse();
  w.capture = HWND{};
}

HWND GetCapture() { return IsWindow(Win().capture) ? Win().capture : HWND{}; }

int16_t GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  uint8_t state = Win().keys[static_cast<size_t>(virtualKey)];
  return static_cast<int16_t>(((state & 0x80) != 0 ? 0x8000 : 0) | (state & 0x01));
}

void GetCursorPos(POINT* point) {
  if (point == nullptr) return;
  // Without a pointer: the last position our input reported.
  if (HasRealPointer()) {
    QPoint p = QCursor::pos();
    Win().cursorPos = POINT{static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y())};
  }
  *point = Win().cursorPos;
}

void SetCursorPos(int x, int y) {
  Win().cursorPos = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  if (HasRealPointer()) QCursor::setPos(x, y);
}

void ForgetInputStateOf(HWND hwnd) {
  WindowSystem& w = Win();
  if (w.focus == hwnd) w.focus = HWND{};
  if (w.capture == hwnd) ReleaseCapture();
  if (w.active == hwnd) w.active = HWND{};
  if (w.sysModal == hwnd) w.sysModal = HWND{};
}

void ResetInputState() {
  WindowSystem& w = Win();
  w.focus = HWND{};
  ReleaseCapture();
  w.active = HWND{};
  w.sysModal = HWND{};
  w.keys.fill(0);
  w.cursorPos = POINT{};
  w.appActive = -1;
}

}  // namespace tessaly
