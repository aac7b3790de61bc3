// Internal state of the window layer, shared by its own .cpp files only.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/timer.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"

namespace tessaly {

struct ClassRecord {
  std::string name;
  WNDCLASS wc;             // lpszClassName points into `name`
  WidgetFactory factory;   // set for widget classes (controls)
};

struct WindowRecord {
  HWND hwnd{};
  std::shared_ptr<ClassRecord> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  HWND parent{};           // parent of a child, owner of a top-level window
  uint16_t id = 0;
  HINSTANCE instance = 0;
  std::string text;
  QPointer<QWidget> widget;
  QPointer<QWidget> menuBar;
  QImage backing;          // ordinary windows only: client size x scale
  int scale = 1;           // backing pixels per client pixel (the screen's device pixel ratio)
  QRegion update;          // client coordinates
  bool erase = false;
  bool enabled = true;
  bool destroying = false;
  QSize clientSize;        // as last reported with WM_SIZE
  // A captioned top-level window placed before its frame was known: the
  // rectangle its frame must take once the desktop has framed it.
  std::optional<QRect> frameFit;
  QPoint lastPos;          // as last reported with WM_MOVE
  std::vector<QPointer<QWidget>> intercepted;  // sub-widgets under the input rule

  bool isChild() const { return (style & WS_CHILD) != 0; }
  bool isWidgetClass() const { return static_cast<bool>(cls->factory); }
  // WS_CAPTION holds the WS_BORDER bit: a captioned window's frame is the desktop's.
  int border() const { return (style & WS_CAPTION) == WS_BORDER ? 1 : 0; }
};

// The Shift, Ctrl and Alt keys as Qt reported them with an input event.
// Qt gives them with every event, so the key state heals at the next event
// even when a release went to a Qt dialog or menu and never reached us.
struct ModifierKeys {
  bool known = false;  // false: not from an input event; the state stays
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// A queued message with the Qt event it came from (for widget-class windows).
struct QueuedMessage {
  MSG msg;
  std::shared_ptr<QEvent> qtEvent;
  QPointer<QWidget> qtTarget;
  bool input = false;  // mouse and keys: taken only when no posted message waits
  ModifierKeys modifiers;
};

struct TimerRecord {
  HWND hwnd{};
  UINT id = 0;
  UINT elapse = 0;
  TIMERPROC callback = nullptr;
  qint64 due = 0;          // GetTickCount() value
};

struct DispatchFrame {
  MSG msg;
  std::shared_ptr<QEvent> qtEvent;
  QPointer<QWidget> qtTarget;
};

struct WindowSystem {
  std::map<uint16_t, std::unique_ptr<WindowRecord>> windows;
  std::vector<std::shared_ptr<ClassRecord>> classes;
  uint16_t nextHandle = 1;
  std::vector<HWND> creationOrder;   // WM_PAINT goes to the oldest window first
  std::deque<QueuedMessage> queue;
  bool quitPosted = false;
  int quitCode = 0;
  std::vector<TimerRecord> timers;
  UINT nextTimerId = 1;
  std::vector<DispatchFrame> dispatching;
  const QEvent* delivering = nullptr;  // a saved event on its way to its widget
  HWND focus{};
  HWND capture{};
  HWND active{};
  HWND sysModal{};
  std::array<uint8_t, 256> keys{};     // bit 0x80 down, bit 0x01 toggled
  POINT cursorPos;
  uint32_t lastMessageTime = 0;
  int modalDepth = 0;
  int qtHandlerDepth = 0;  // our code running inside a Qt event handler
  int cascadeStep = 0;     // the next default place of a top-level window
  int appActive = -1;      // the application's activation last reported, -1 none yet
  MenuBarHook menuHook = nullptr;
  CloseQueryHook closeQuery = nullptr;
  std::vector<WNDPROC> procValues;
};

WindowSystem& Win();
WindowRecord* Rec(HWND hwnd);
QElapsedTimer& Clock();

// Ordinary windows' widget: shows the backing store and the border.
class WindowWidget : public QWidget {
 public:
  WindowWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
  HWND hwnd() const { return hwnd_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  HWND hwnd_;
};

// Marks a stretch of our code run from a Qt event handler: widgets destroyed
// meanwhile are deleted only once it is over (FlushDeletedWidgets waits).
struct InQtHandler {
  InQtHandler() { ++Win().qtHandlerDepth; }
  ~InQtHandler() { --Win().qtHandlerDepth; }
  InQtHandler(const InQtHandler&) = delete;
  InQtHandler& operator=(const InQtHandler&) = delete;
};

// Helpers shared between the files.
// Qt moved its keyboard focus into `hwnd`: the focus messages follow.
void NoteQtFocus(HWND hwnd);
// Qt activated the top-level window `hwnd`: WM_ACTIVATE follows. A window
// that takes no input (disabled under its modal dialog, or outside the
// system-modal window) is not activated; the window that takes input is.
void NoteQtActivation(HWND hwnd);
// The active top-level window is being destroyed: its owner (or the window
// that takes input for it) becomes active, with WM_ACTIVATE, on the desktop
// too unless another application is in front.
void ActivateOwnerOfDestroyed(HWND owner);
// The top-level window an activation of `hwnd` (or of its top-level window)
// goes to: that window itself when it is enabled and no system-modal window
// excludes it, else the system-modal window or the enabled modal popup at the
// end of the disabled window's owner chain; none when no such window exists.
HWND ActivatableWindowFor(HWND hwnd);
// The desktop's activation of a top-level widget (SetForegroundWindow):
// restored, shown, raised and activated by the window manager.
void ActivateOnDesktop(QWidget& widget, const std::string& activationToken);
void PostInputMessage(const MSG& msg, std::shared_ptr<QEvent> event, QWidget* target,
                      const ModifierKeys& modifiers);
void ResetQueue();
// One round of Qt's event processing, waiting for events (and for the next
// timer to fall due) when none are pending; returns once Qt has handled some.
void WaitForQtEvents();
// The ANSI bytes a key event types ("" for none), and those of a virtual key
// sent by the program (letters by the Shift state, digits, Enter, Tab, ...).
// A text the code page cannot hold types nothing: *refused is then set.
std::string KeyTextOf(const QEvent& keyEvent, bool* refused = nullptr);
std::string KeyTextOfVirtualKey(WPARAM vk);
bool EraseWithClassBrush(HWND hwnd, HDC dc);  // WM_ERASEBKGND's default
void TagWidget(QWidget* widget, HWND hwnd);  // lets WindowOfWidget find it
QString TextToQt(const std::string& bytes);    // through the ANSI code page
std::string TextFromQt(const QString& text);
std::shared_ptr<ClassRecord> FindWindowClass(const char* name);
void ForgetOrdinaryClasses();
QSize ClientSizeFromWidget(const WindowRecord& rec);
// Sends WM_SIZE (and resizes the backing store, invalidating as the class
// style asks) when the client size differs from the last one reported.
void SyncClientSize(WindowRecord& rec, uint16_t sizeKind);
void SyncPosition(WindowRecord& rec);
// Places a top-level window so that its frame (the desktop's, where known)
// has `outer`; with `fitFrameWhenKnown`, a frame not known yet is fitted to
// it later (frameFit).
void PlaceTopLevel(WindowRecord& rec, const QRect& outer, bool fitFrameWhenKnown);
// The desktop has framed, moved or resized a top-level widget: a pending
// frame fit is applied once the frame's size is known.
void ApplyPendingFrameFit(WindowRecord& rec);
void InvalidateRegion(WindowRecord& rec, const QRegion& region, bool erase);
// Backing pixels per client pixel for `widget`'s screen: its device pixel
// ratio rounded up (a HiDPI screen draws the page at its own resolution).
int DeviceScaleOf(const QWidget& widget);
// A white backing store for the client size at the widget's current scale,
// all of it to be painted again.
void RenewBackingStore(WindowRecord& rec);
void InstallInputRule();
void FlushDeletedWidgets();
void ForgetTimersOf(HWND hwnd);
void ForgetQueuedFor(HWND hwnd);
void ForgetInputStateOf(HWND hwnd);
void ApplyCursor();
// The pointer entered one of our client areas (true) or something else.
void NotePointerOver(bool ours);
void ResetInputState();
void ResetTimers();
void ResetCursors();
bool AncestorsEnabled(const WindowRecord& rec);
// Qt key code to virtual key (0 when none). `keypad`: the key is on the
// numeric keypad (Qt::KeypadModifier), whose digits and operators have
// virtual keys of their own (VK_NUMPAD0..9, VK_ADD, VK_SUBTRACT ...).
uint16_t VirtualKeyFromQt(int qtKey, bool keypad = false);

}  // namespace tessaly
