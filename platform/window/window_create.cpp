/*
 * Creates and destroys windows, each a record in the shared window table paired with a Qt widget.
 * Creation enters the record in the table first, then builds, tags and places the widget, and only
 * then sends the creation messages, because code reached from those messages finds the window by
 * its handle. Destruction hides the tree, sends WM_DESTROY from parent to children, drops the
 * records and leaves the root widget to the event loop. Handlers may destroy windows during a
 * message, so records are looked up again afterwards.
 */
#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "platform/base/param_pointer.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

// Hands out 16-bit handles in rising order, skipping those in use. The counter goes from 0xFFFF to
// 1 because 0 is the null handle, which also comes back when no number is free.
HWND NewHandle() {
  WindowSystem& w = Win();
  for (int tries = 0; tries < 0xFFFF; ++tries) {
    uint16_t candidate = w.nextHandle;
    w.nextHandle = static_cast<uint16_t>(w.nextHandle == 0xFFFF ? 1 : w.nextHandle + 1);
    if (w.windows.find(candidate) == w.windows.end()) return static_cast<HWND>(candidate);
  }
  return HWND{};
}

// Top-level windows the system places cascade from the top-left corner. A
// captioned window asked to be as large as the screen or larger is held to
// the desktop's work area (the screen without its panels), frame included
// once the frame is known, so the panes at its bottom stay on the screen.
QRect DefaultTopLevelRect(int x, int y, int cx, int cy, bool captioned, bool& fillsWorkArea) {
  QRect screen = QGuiApplication::primaryScreen() != nullptr
                     ? QGuiApplication::primaryScreen()->availableGeometry()
                     : QRect(0, 0, 800, 600);
  // A default x also replaces y, and a default cx below also replaces cy. A counter of 7 gives a
  // step of 168, and 8 starts at the corner again.
  if (x == CW_USEDEFAULT) {
    int step = (Win().cascadeStep++ % 8) * 24;
    x = screen.left() + step;
    y = screen.top() + step;
  }
  if (cx == CW_USEDEFAULT) {
    cx = screen.width() * 3 / 4;
    cy = screen.height() * 3 / 4;
  }
  QRect rect(x, y, cx, cy);
  fillsWorkArea = captioned && (cx >= screen.width() || cy >= screen.height());
  if (fillsWorkArea) rect &= screen;
  return rect;
}

QWidget* MakeWidget(WindowRecord& rec, const CREATESTRUCT& cs, QWidget* parentWidget) {
  if (rec.isWidgetClass()) return rec.cls->factory(rec.hwnd, cs, parentWidget);
  // WS_CAPTION is made of more than one bit, so the whole mask is compared; a popup with only a
  // border stays frameless.
  Qt::WindowFlags flags = rec.isChild() ? Qt::Widget
                          : (cs.style & WS_POPUP) != 0 && (cs.style & WS_CAPTION) != WS_CAPTION
                              ? Qt::Window | Qt::FramelessWindowHint
                              : Qt::Window;
  if (!rec.isChild() && parentWidget != nullptr && (flags & Qt::FramelessWindowHint) == 0) {
    flags = Qt::Dialog;
  }
  return new WindowWidget(rec.hwnd, parentWidget, flags);
}

void PlaceWidget(WindowRecord& rec, const QRect& windowRect, bool fillsWorkArea) {
  QWidget* widget = rec.widget;
  if (rec.isChild()) {
    QPoint origin = ClientOriginOf(rec.parent);
    widget->setGeometry(windowRect.translated(origin));
    // Qt puts a new child on top of its siblings; lowering it leaves the earlier ones above, and
    // ChildWindowFromPoint and GetWindow read that order.
    widget->lower();
  } else {
    PlaceTopLevel(rec, windowRect, fillsWorkArea);
  }
  // The sync functions compare against this recorded size and position, so a later sync at the
  // same geometry sends no WM_SIZE or WM_MOVE. The backing store is sized from clientSize and must
  // come after it.
  rec.clientSize = ClientSizeFromWidget(rec);
  rec.lastPos = windowRect.topLeft();
  if (!rec.isWidgetClass()) RenewBackingStore(rec);
}

bool CreationRefused(HWND hwnd, const CREATESTRUCT& cs) {
  LPARAM token = PointerParam(&cs);
  if (SendMessage(hwnd, WM_NCCREATE, 0, token) == 0) return true;
  // WM_NCCREATE may have destroyed the window, which also counts as a refusal and keeps WM_CREATE
  // from being sent to it.
  return Rec(hwnd) == nullptr || SendMessage(hwnd, WM_CREATE, 0, PointerParam(&cs)) == -1;
}

}  // namespace

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  const void* param) {
  auto cls = FindWindowClass(className);
  if (cls == nullptr) return HWND{};
  bool child = (style & WS_CHILD) != 0;
  WindowRecord* parentRec = Rec(parent);
  if (child && parentRec == nullptr) return HWND{};
  HWND hwnd = NewHandle();
  if (IsNull(hwnd)) return HWND{};
  InstallInputRule();

  auto owned = std::make_unique<WindowRecord>();
  WindowRecord& rec = *owned;
  rec.hwnd = hwnd;
  rec.cls = cls;
  rec.proc = cls->wc.lpfnWndProc;
  rec.style = style;
  rec.parent = parentRec != nullptr ? parent : HWND{};
  rec.id = child ? static_cast<uint16_t>(menuOrId) : 0;
  rec.instance = instance;
  rec.text = windowName != nullptr ? windowName : "";
  rec.enabled = (style & WS_DISABLED) == 0;
  // The table takes over the pointer and the record itself does not move, so rec stays valid.
  Win().windows.emplace(static_cast<uint16_t>(hwnd), std::move(owned));
  Win().creationOrder.push_back(hwnd);

  bool fillsWorkArea = false;
  QRect windowRect = child ? QRect(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                                   cx == CW_USEDEFAULT ? 0 : cx, cy == CW_USEDEFAULT ? 0 : cy)
                           : DefaultTopLevelRect(x, y, cx, cy, (style & WS_CAPTION) == WS_CAPTION, fillsWorkArea);
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = rec.parent;
  cs.x = windowRect.x();
  cs.y = windowRect.y();
  cs.cx = windowRect.width();
  cs.cy = windowRect.height();
  cs.style = style;
  cs.lpszName = rec.text.c_str();
  cs.lpszClass = cls->name.c_str();

  QWidget* parentWidget = parentRec != nullptr ? WidgetOf(parent) : nullptr;
  QWidget* widget = MakeWidget(rec, cs, parentWidget);
  if (widget == nullptr) {
    DestroyWindow(hwnd);
    return HWND{};
  }
  rec.widget = widget;
  TagWidget(widget, hwnd);
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!child) widget->setWindowTitle(TextToQt(rec.text));
  PlaceWidget(rec, windowRect, fillsWorkArea);
  if (rec.isWidgetClass()) widget->setEnabled(rec.enabled);
  // For a child menuOrId carries the control id, so only top-level windows reach the hook.
  if (!child && !IsNull(menuOrId) && Win().menuHook != nullptr) Win().menuHook(hwnd, menuOrId);

  if (CreationRefused(hwnd, cs)) {
    DestroyWindow(hwnd);
    return HWND{};
  }
  // The procedure learns its size and place before anything else happens.
  if (WindowRecord* made = Rec(hwnd)) {
    QSize client = made->clientSize;
    // Positions travel as 16-bit halves: x = -5 is sent as 0xFFFB.
    QPoint at = made->lastPos + QPoint(made->border(), made->border());
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<uint16_t>(client.width()), static_cast<uint16_t>(client.height())));
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<uint16_t>(at.x()), static_cast<uint16_t>(at.y())));
  }
  WindowRecord* live = Rec(hwnd);
  if (live == nullptr) return HWND{};
  if ((style & WS_VISIBLE) != 0) {
    // Nothing has been shown yet although the style says so; the bit is cleared so that ShowWindow
    // starts from a hidden window and sets it itself.
    live->style &= ~WS_VISIBLE;
    ShowWindow(hwnd, SW_SHOW);
  }
  return hwnd;
}

namespace {

void SendDestroy(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || rec->destroying) return;
  rec->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Children hear of it after their parent, oldest first; owned top-level
  // windows go with their owner.
  std::vector<HWND> dependents;
  // The list is gathered before any child is told, because a WM_DESTROY handler can change
  // creationOrder while it is being walked.
  for (HWND other : Win().creationOrder) {
    WindowRecord* o = Rec(other);
    if (o != nullptr && o->parent == hwnd) dependents.push_back(other);
  }
  for (HWND other : dependents) SendDestroy(other);
}

void Forget(HWND hwnd) {
  WindowSystem& w = Win();
  auto it = w.windows.find(static_cast<uint16_t>(hwnd));
  if (it == w.windows.end()) return;
  ForgetTimersOf(hwnd);
  ForgetQueuedFor(hwnd);
  ForgetInputStateOf(hwnd);
  w.creationOrder.erase(std::remove(w.creationOrder.begin(), w.creationOrder.end(), hwnd),
                        w.creationOrder.end());
  w.windows.erase(it);
}

void CollectTree(HWND hwnd, std::vector<HWND>& out) {
  out.push_back(hwnd);
  for (HWND other : std::vector<HWND>(Win().creationOrder)) {
    WindowRecord* o = Rec(other);
    if (o != nullptr && o->parent == hwnd) CollectTree(other, out);
  }
}

}  // namespace

bool DestroyWindow(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return false;
  if (rec->destroying) return true;  // already on its way (DestroyWindow from WM_DESTROY)
  QPointer<QWidget> widget = rec->widget;
  // Read now, because the records are gone by the time the owner is activated below.
  const bool wasActive = !rec->isChild() && Win().active == hwnd;
  const HWND owner = rec->parent;
  std::vector<HWND> tree;
  CollectTree(hwnd, tree);
  for (HWND h : tree) {
    if (WindowRecord* r = Rec(h); r != nullptr && r->widget) r->widget->hide();
  }
  SendDestroy(hwnd);
  // Handlers may have created or destroyed windows of this tree, so it is collected afresh before
  // the records go.
  tree.clear();
  CollectTree(hwnd, tree);
  for (HWND h : tree) Forget(h);
  if (wasActive && IsWindow(owner)) ActivateOwnerOfDestroyed(owner);
  // The widget may be inside one of its own Qt event handlers right now:
  // delete it from the loop.
  if (widget) widget->deleteLater();
  return true;
}

}  // namespace tessaly
