// The seam between our windows and Qt, for platform code only (controls,
// menus, dialogs, common dialogs, clipboard, printing).
//
// Every HWND is backed by one QWidget:
// - ordinary windows by our own widget with a backing store (QImage,
//   Format_RGB32, client size) that its paint event shows; WS_BORDER adds a
//   1-pixel black frame around the client area inside the widget, so the
//   widget's geometry is the window rectangle;
// - windows of a widget class (RegisterWidgetClass: "EDIT", "LISTBOX", ...)
//   by the widget its factory makes; they have no backing store.
// Child widgets are parented to WidgetOf(parent) and placed at
// ClientOriginOf(parent) + their client position.
//
// Input rule: Qt mouse, key and focus events on our widgets become messages
// (Win16 packing: points as two int16 in client coordinates, MK_* flags,
// key lParam with repeat count 1 and the transition bits). Mouse and key
// messages are queued as input (message_queue.h: posted messages come
// first, as on Windows); focus changes are sent.
// For a widget-class window the original QEvent is swallowed and kept with
// the queued message (key events are kept for every window: TranslateMessage
// takes the typed text from them). When the message reaches the class procedure (by
// DispatchMessage, or through CallWindowProc from a subclass procedure) the
// class procedure calls PassSavedQtEvent with the parameters it got: when
// they are exactly those of the message being dispatched, the saved event
// goes to the widget's own Qt handling and the call answers true; otherwise
// (the message was sent by the program, or a subclass changed it) it
// answers false and the class procedure acts on the parameters itself. So a
// subclass procedure sees keys and clicks first and only what it passes on
// reaches the widget, in order with posted messages. A key-down and the
// WM_CHAR that TranslateMessage makes from it carry the same key event: pass
// it on for WM_CHAR when the key has text, for WM_KEYDOWN otherwise.
#pragma once

#include <functional>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/window/window.h"

class QEvent;
class QImage;
class QPoint;
class QWidget;

namespace tessaly {

// nullptr for no window.
QWidget* WidgetOf(HWND hwnd);
// The window whose widget is exactly `widget`, or none.
HWND WindowOfWidget(const QWidget* widget);
// The window of `widget` or of its nearest ancestor that backs one, or none.
HWND WindowContaining(const QWidget* widget);
// The backing store of an ordinary window, as the screen shows it; nullptr
// for widget-class windows.
QImage* BackingStoreOf(HWND hwnd);
// Where client (0, 0) lies in the widget: (1, 1) with WS_BORDER, below the
// menu bar of a top-level window.
QPoint ClientOriginOf(HWND hwnd);

// Makes the widget of a new window of a widget class. `parent` is the widget
// to parent it to (nullptr for a top-level one). The window layer sets its
// geometry, visibility and enabled state afterwards, installs the input
// rule on it, and deletes it when the window is destroyed.
using WidgetFactory = std::function<QWidget*(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent)>;
// Like RegisterClass; wc.lpfnWndProc is the class procedure that handles the
// control's messages and calls PassSavedQtEvent for input.
bool RegisterWidgetClass(const WNDCLASS& wc, WidgetFactory factory);

// The input rule for a widget inside a control (a combo box's line edit, a
// list's viewport): its input events become the control's messages too.
void InterceptQtInput(HWND hwnd, QWidget* subWidget);
// See the input rule above.
bool PassSavedQtEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The saved event of the message being dispatched when the parameters match
// (valid during that call), else nullptr.
const QEvent* SavedQtEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Menu bar of a top-level window: placed above the client area, which
// shrinks by its height (the window keeps its size). nullptr removes it.
// The window layer does not own the bar.
void SetMenuBarWidget(HWND topLevel, QWidget* bar);
// Called by CreateWindow for a top-level window made with a menu handle
// (menus install it).
using MenuBarHook = void (*)(HWND topLevel, HMENU menu);
void SetMenuBarHook(MenuBarHook hook);
// Asked before a close from a top-level window's frame (its title bar's
// close button, the desktop's close) becomes WM_CLOSE; false ignores that
// close. Menus install it, so a system menu whose Close is greyed at
// WM_INITMENU keeps the window open. Closes the program asks for itself
// (WM_CLOSE, WM_SYSCOMMAND) are not asked. nullptr: every close proceeds.
using CloseQueryHook = bool (*)(HWND topLevel);
void SetCloseQueryHook(CloseQueryHook hook);

// True when something on the desktop places new top-level windows (an X11
// window manager, a Wayland compositor); false on a bare X server and
// offscreen, where a window shows where the program puts it.
bool DesktopPlacesWindows();

// Session end as the desktop asks for it (also for tests): sends
// WM_QUERYENDSESSION to every top-level window; when all answer nonzero,
// WM_ENDSESSION(1), else WM_ENDSESSION(0). Returns whether the session may end.
bool RunEndSession();
// Application activation (Qt's application state): WM_ACTIVATEAPP to every
// top-level window, wParam 1 active, 0 inactive. Called by the Qt hook; tests
// may call it.
void NotifyAppActivation(bool active);

}  // namespace tessaly
