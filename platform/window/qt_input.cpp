/*
 * Turns Qt input into window messages. An application-wide event filter stops mouse and key events
 * meant for our windows and queues them as messages, with a clone of the Qt event where it may be
 * needed later. While such a message is dispatched, PassSavedQtEvent can replay the clone to the
 * widget; Win().delivering marks the replayed event so that the filter lets it through instead of
 * queueing it again. Focus, activation and session signals skip the input queue and are reported
 * at once.
 */
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSessionManager>
#include <algorithm>

#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

bool IsMouseEvent(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
         t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
}

bool IsKeyEvent(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease; }

WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (mods & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

ModifierKeys ModifiersOf(Qt::KeyboardModifiers mods) {
  return ModifierKeys{true, (mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                      (mods & Qt::AltModifier) != 0};
}

// Builds on the down message of each button: base + 1 is its release and base + 2 its double
// click. A class without CS_DBLCLKS gets a second plain down instead. A move has no button of its
// own and so takes the default branch; 0 means there is no message to post.
UINT MouseMessage(const QMouseEvent& e, const WindowRecord& target) {
  int base;
  switch (e.button()) {
    case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
    case Qt::RightButton: base = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
    default: return e.type() == QEvent::MouseMove ? WM_MOUSEMOVE : 0;
  }
  switch (e.type()) {
    case QEvent::MouseButtonPress: return static_cast<UINT>(base);
    case QEvent::MouseButtonRelease: return static_cast<UINT>(base + 1);
    case QEvent::MouseButtonDblClick:
      return static_cast<UINT>((target.cls->wc.style & CS_DBLCLKS) != 0 ? base + 2 : base);
    default: return WM_MOUSEMOVE;
  }
}

// Posts the message of a mouse event on `owner`'s widget (or on its capture).
void PostMouse(HWND owner, QMouseEvent& e, QWidget* widget, bool keepEvent) {
  QPoint global = e.globalPosition().toPoint();
  Win().cursorPos = POINT{static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y())};
  // A valid capture takes the event from the window under the pointer, and the coordinates below
  // are then made relative to the capturing window.
  HWND target = IsWindow(GetCapture()) ? GetCapture() : owner;
  WindowRecord* rec = Rec(target);
  if (rec == nullptr) return;
  UINT message = MouseMessage(e, *rec);
  if (message == 0) return;
  POINT client = Win().cursorPos;
  ScreenToClient(target, &client);
  MSG msg;
  msg.hwnd = target;
  msg.message = message;
  msg.wParam = MouseFlags(e.buttons(), e.modifiers());
  // Under capture the pointer may be left of or above the client area. The 16-bit casts keep the
  // sign bits within their own word: (-5, 10) packs as 0x000AFFFB.
  msg.lParam = MAKELPARAM(static_cast<uint16_t>(client.x), static_cast<uint16_t>(client.y));
  msg.time = GetTickCount();
  msg.pt = Win().cursorPos;
  // The clone's position is relative to the widget that was hit, so it is not kept when a capture
  // sends the message to another window.
  bool keep = keepEvent && target == owner;
  PostInputMessage(msg, keep ? std::shared_ptr<QEvent>(e.clone()) : nullptr, keep ? widget : nullptr,
                   ModifiersOf(e.modifiers()));
}

void PostKey(HWND owner, QKeyEvent& e, QWidget* widget, bool keepEvent) {
  uint16_t vk = VirtualKeyFromQt(e.key(), (e.modifiers() & Qt::KeypadModifier) != 0);
  // A key with neither a virtual key nor text has nothing to report.
  if (vk == 0 && e.text().isEmpty()) return;
  if (vk == 0) vk = 0xE5;  // a key with text but no virtual key of its own
  bool down = e.type() == QEvent::KeyPress;
  // Alt held together with Ctrl does not count as Alt here, so such a key stays an ordinary
  // WM_KEYDOWN.
  bool alt = (e.modifiers() & Qt::AltModifier) != 0 && (e.modifiers() & Qt::ControlModifier) == 0;
  bool system = alt || vk == VK_MENU || vk == VK_F10;
  MSG msg;
  msg.hwnd = owner;
  msg.message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  msg.wParam = vk;
  // Packs the key data: repeat count 1, scan code in bits 16 to 23, Alt in bit 29, "was already
  // down" in bit 30 and release in bit 31. Releasing a key with scan code 0x1E and no Alt gives
  // 0xC01E0001.
  uint32_t bits = 1u | ((e.nativeScanCode() & 0xFFu) << 16);
  if (alt) bits |= 1u << 29;
  if (!down || e.isAutoRepeat()) bits |= 1u << 30;
  if (!down) bits |= 1u << 31;
  msg.lParam = static_cast<LPARAM>(bits);
  msg.time = GetTickCount();
  msg.pt = Win().cursorPos;
  // The event goes along for every window: TranslateMessage takes the typed
  // text from it. Only a widget-class window gets it handed on.
  PostInputMessage(msg, std::shared_ptr<QEvent>(e.clone()), keepEvent ? widget : nullptr,
                   ModifiersOf(e.modifiers()));
}

// Qt lends its focus to a popup (a dropped combo list, a menu) while it is
// open and hands it back, with the popup reason, when it closes. Our focus
// moves for neither: on Windows a dropped list never takes the focus.
bool IsPopupFocus(const QWidget& widget, const QFocusEvent& event) {
  return event.reason() == Qt::PopupFocusReason || widget.window()->windowType() == Qt::Popup;
}

// True for the window's own widget and those added by InterceptQtInput. Events on other inner
// widgets stay with Qt.
bool UnderInputRule(const WindowRecord& rec, const QWidget* widget) {
  if (rec.widget == widget) return true;
  return std::any_of(rec.intercepted.begin(), rec.intercepted.end(),
                     [widget](const QPointer<QWidget>& w) { return w == widget; });
}

// Decides for each Qt event whether it goes on to its widget (false) or stops here (true). The
// order of the checks matters: replayed events pass first, focus and activation are noted without
// being stopped, and the disabled and system-modal rules come before UnderInputRule, so they also
// block inner widgets that were never intercepted.
class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    QEvent::Type type = event->type();
    bool mouse = IsMouseEvent(type);
    bool key = IsKeyEvent(type);
    if (!object->isWidgetType() || event == Win().delivering) return false;
    if (type == QEvent::Enter) {
      auto* entered = static_cast<QWidget*>(object);
      WindowRecord* under = Rec(WindowContaining(entered));
      NotePointerOver(under != nullptr && UnderInputRule(*under, entered));
      return false;
    }
    if (!mouse && !key && type != QEvent::FocusIn && type != QEvent::WindowActivate) return false;
    auto* widget = static_cast<QWidget*>(object);
    HWND owner = WindowContaining(widget);
    WindowRecord* rec = Rec(owner);
    if (rec == nullptr) return false;
    if (type == QEvent::FocusIn) {
      if (IsPopupFocus(*widget, static_cast<const QFocusEvent&>(*event))) return false;
      InQtHandler guard;
      NoteQtFocus(owner);
      return false;
    }
    if (type == QEvent::WindowActivate) {
      InQtHandler guard;
      // Only a top-level window's own widget counts; activation events reaching widgets inside it
      // are ignored.
      if (WindowOfWidget(widget) == owner && !rec->isChild()) NoteQtActivation(owner);
      return false;
    }
    // A disabled window, or one inside a disabled window, gets no input;
    // while a system-modal window exists, only it and what lies inside it do.
    if (!AncestorsEnabled(*rec)) return true;
    HWND sysModal = GetSysModalWindow();
    // Mouse input is judged by the window that will receive it, so a capture held inside the
    // system-modal window still works when the pointer is elsewhere.
    HWND receiver = mouse && IsWindow(GetCapture()) ? GetCapture() : owner;
    if (!IsNull(sysModal) && receiver != sysModal && !IsChild(sysModal, receiver)) return true;
    if (!UnderInputRule(*rec, widget)) return false;
    if (mouse) NotePointerOver(true);
    bool keep = rec->isWidgetClass();
    if (mouse) PostMouse(owner, static_cast<QMouseEvent&>(*event), widget, keep);
    else PostKey(owner, static_cast<QKeyEvent&>(*event), widget, keep);
    // Qt must not deliver the event now: a widget-class window gets it later, if its procedure
    // passes the message on.
    return true;
  }
};

void HookApplication() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                   [](Qt::ApplicationState state) {
                     InQtHandler guard;
                     NotifyAppActivation(state == Qt::ApplicationActive);
                   });
  QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager& manager) {
    InQtHandler guard;
    // One window's refusal cancels the session end.
    if (!RunEndSession()) manager.cancel();
  });
}

}  // namespace

void InstallInputRule() {
  static QObject* filter = nullptr;
  // Returning before the application exists leaves filter null, so a later call can still install
  // it. Once installed, further calls do nothing.
  if (filter != nullptr || QCoreApplication::instance() == nullptr) return;
  filter = new InputFilter;
  QCoreApplication::instance()->installEventFilter(filter);
  HookApplication();
}

void InterceptQtInput(HWND hwnd, QWidget* subWidget) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || subWidget == nullptr) return;
  // Without tracking, Qt reports moves over a widget only while a button is held.
  subWidget->setMouseTracking(true);
  rec->intercepted.emplace_back(subWidget);
}

const QEvent* SavedQtEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& frames = Win().dispatching;
  if (frames.empty()) return nullptr;
  const DispatchFrame& top = frames.back();
  // All four values must match the message being dispatched now. A different message sent from
  // inside the handler, or the same one with changed parameters, finds no event. The pointer
  // belongs to the dispatch frame, so callers must not keep it.
  if (top.qtEvent == nullptr || top.msg.hwnd != hwnd || top.msg.message != message ||
      top.msg.wParam != wParam || top.msg.lParam != lParam) {
    return nullptr;
  }
  return top.qtEvent.get();
}

bool PassSavedQtEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const QEvent* saved = SavedQtEvent(hwnd, message, wParam, lParam);
  if (saved == nullptr) return false;
  QPointer<QWidget> target = Win().dispatching.back().qtTarget;
  if (!target) return false;
  // A fresh copy each time: the widget may accept or alter the one it gets.
  std::unique_ptr<QEvent> copy(saved->clone());
  // Replays can nest when the widget's handler dispatches further messages; putting the outer
  // event back keeps its own mark valid.
  const QEvent* outer = Win().delivering;
  Win().delivering = copy.get();
  QCoreApplication::sendEvent(target, copy.get());
  Win().delivering = outer;
  return true;
}

// Asks each top-level window in creation order and stops at the first 0, yet then tells them all
// the outcome. If the second of three refuses, the third is not asked, but all three get
// WM_ENDSESSION with wParam 0. The handles are copied first because handlers may create or destroy
// windows, hence the IsWindow checks.
bool RunEndSession() {
  std::vector<HWND> tops;
  for (HWND h : Win().creationOrder) {
    if (WindowRecord* rec = Rec(h); rec != nullptr && !rec->isChild()) tops.push_back(h);
  }
  bool mayEnd = true;
  for (HWND h : tops) {
    if (IsWindow(h) && SendMessage(h, WM_QUERYENDSESSION, 0, 0) == 0) {
      mayEnd = false;
      break;
    }
  }
  for (HWND h : tops) {
    if (IsWindow(h)) SendMessage(h, WM_ENDSESSION, mayEnd ? 1 : 0, 0);
  }
  return mayEnd;
}

void NotifyAppActivation(bool active) {
  // Only a change of the application's state is news.
  int& known = Win().appActive;
  if (known == (active ? 1 : 0)) return;
  // Stored before sending, so a repeated notice arriving while the handlers run is dropped.
  known = active ? 1 : 0;
  std::vector<HWND> tops;
  for (HWND h : Win().creationOrder) {
    if (WindowRecord* rec = Rec(h); rec != nullptr && !rec->isChild()) tops.push_back(h);
  }
  for (HWND h : tops) {
    if (IsWindow(h)) SendMessage(h, WM_ACTIVATEAPP, active ? 1 : 0, 0);
  }
}

}  // namespace tessaly
