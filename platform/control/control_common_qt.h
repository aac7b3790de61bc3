// What every control class shares: its window's style and id, notifying the
// parent, turning a mouse message back into a Qt mouse event for the widget,
// and the 1-pixel black frame of WS_BORDER.
#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly::control {

uint32_t StyleOf(HWND hwnd);
bool HasStyle(HWND hwnd, uint32_t bits);

// Sends WM_COMMAND(id, MAKELPARAM(control, code)) to the parent, as every
// control notification travels. Answers whether the control still exists
// afterwards: the parent may destroy it while handling the notification, and
// the caller must then touch nothing of it.
bool NotifyParent(HWND control, uint16_t code);

// The control's widget as its class type; nullptr for no window or another class.
template <typename W>
W* WidgetAs(HWND hwnd);

// A client point of `hwnd` in the coordinates of `target` (the control's
// widget or one of its children).
QPoint ClientToWidget(HWND hwnd, QPoint client, const QWidget* target);
QPoint PointOf(LPARAM lParam);

// The Qt mouse event a mouse message stands for, addressed to `target`;
// none for a message that is not a button or move message.
std::unique_ptr<QMouseEvent> MouseEventFor(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         const QWidget* target);

// Draws the WS_BORDER frame along the widget's edge.
void PaintBorder(QWidget* widget);

}  // namespace tessaly::control

#include "platform/window/window_qt.h"

namespace tessaly::control {

template <typename W>
W* WidgetAs(HWND hwnd) {
  return dynamic_cast<W*>(WidgetOf(hwnd));
}

}  // namespace tessaly::control
