/*
 * Answers queries about windows and changes their state: relations, enabling, activation, text,
 * procedures and the menu bar. A handle is turned into its record first, and an unknown one gives
 * a null, zero or false result. A property on the widget and the pointer in the record tie Qt's
 * side to the handle in both directions. Activation asked for by the program, reported by Qt or
 * passed on to a destroyed window's owner meets in one function, which updates the shared active
 * window before it sends WM_ACTIVATE.
 */
#include <QVariant>
#include <algorithm>
#include <cstring>

#include "platform/base/code_page.h"
#include "platform/base/param_pointer.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {
constexpr const char* kHandleProperty = "tessalyHwnd";
}

QString TextToQt(const std::string& bytes) {
  std::u16string text = DecodeAnsi(bytes);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string TextFromQt(const QString& text) {
  return EncodeAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<size_t>(text.size())));
}

QWidget* WidgetOf(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  return rec != nullptr ? rec->widget.data() : nullptr;
}

void TagWidget(QWidget* widget, HWND hwnd) {
  widget->setProperty(kHandleProperty, QVariant::fromValue<uint>(static_cast<uint16_t>(hwnd)));
}

// The tag alone is not enough: handle numbers are used again, so an old widget waiting for
// deletion may carry one that now belongs to another window. The record must point back to this
// widget.
HWND WindowOfWidget(const QWidget* widget) {
  if (widget == nullptr) return HWND{};
  QVariant tag = widget->property(kHandleProperty);
  if (!tag.isValid()) return HWND{};
  auto hwnd = static_cast<HWND>(static_cast<uint16_t>(tag.toUInt()));
  WindowRecord* rec = Rec(hwnd);
  return rec != nullptr && rec->widget == widget ? hwnd : HWND{};
}

HWND WindowContaining(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    HWND hwnd = WindowOfWidget(widget);
    if (!IsNull(hwnd)) return hwnd;
  }
  return HWND{};
}

// The pointer leads into the record, so it is valid only while the window exists. Widget classes
// have no backing store and give null.
QImage* BackingStoreOf(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  return rec != nullptr && !rec->isWidgetClass() ? &rec->backing : nullptr;
}

bool IsWindow(HWND hwnd) { return Rec(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  return rec != nullptr ? rec->parent : HWND{};
}

// The walk ends at the first top-level window, so a dialog owned by parent is not its child, and
// neither is parent itself.
bool IsChild(HWND parent, HWND hwnd) {
  for (WindowRecord* rec = Rec(hwnd); rec != nullptr && rec->isChild(); rec = Rec(rec->parent)) {
    if (rec->parent == parent) return true;
  }
  return false;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return HWND{};
  if (relation == GW_OWNER) return rec->isChild() ? HWND{} : rec->parent;
  // Siblings in stacking order, topmost first: Qt keeps children bottom first.
  auto siblingsOf = [](HWND parent, bool children) {
    std::vector<HWND> list;
    WindowRecord* p = Rec(parent);
    if (p == nullptr || !p->widget) return list;
    const QObjectList& kids = p->widget->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      HWND h = WindowOfWidget(qobject_cast<QWidget*>(*it));
      WindowRecord* c = Rec(h);
      if (c != nullptr && c->isChild() == children && c->parent == parent) list.push_back(h);
    }
    return list;
  };
  if (relation == GW_CHILD) {
    auto kids = siblingsOf(hwnd, true);
    return kids.empty() ? HWND{} : kids.front();
  }
  if (!rec->isChild()) return HWND{};
  auto list = siblingsOf(rec->parent, true);
  auto at = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    // The list runs from the top down, so with [A, B, C] and B the next is C, lower in the stack,
    // and the previous is A.
    case GW_HWNDNEXT: return at + 1 < list.end() ? *(at + 1) : HWND{};
    case GW_HWNDPREV: return at > list.begin() ? *(at - 1) : HWND{};
    default: return HWND{};
  }
}

int GetDlgCtrlID(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  return rec != nullptr && rec->isChild() ? rec->id : 0;
}

// Looks at direct children only; of two with the same id the older wins. Just the low 16 bits
// count, so 0x10005 finds id 5.
HWND GetDlgItem(HWND parent, int id) {
  for (HWND h : Win().creationOrder) {
    WindowRecord* rec = Rec(h);
    if (rec != nullptr && rec->isChild() && rec->parent == parent && rec->id == static_cast<uint16_t>(id)) return h;
  }
  return HWND{};
}

// The window itself is tested too. The walk stops at the top-level window, so a disabled owner
// does not block its dialog.
bool AncestorsEnabled(const WindowRecord& rec) {
  for (const WindowRecord* r = &rec; r != nullptr; r = r->isChild() ? Rec(r->parent) : nullptr) {
    if (!r->enabled) return false;
  }
  return true;
}

// Returns whether the window was disabled before the call, and sends WM_ENABLE only on a change.
// Capture and focus are given up before that message goes out.
bool EnableWindow(HWND hwnd, bool enable) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return false;
  bool wasDisabled = !rec->enabled;
  if (rec->enabled == enable) return wasDisabled;
  rec->enabled = enable;
  if (enable) rec->style &= ~WS_DISABLED;
  else rec->style |= WS_DISABLED;
  // Controls show their state; other windows look the same, only input stops.
  if (rec->isWidgetClass() && rec->widget) rec->widget->setEnabled(enable);
  if (!enable && (GetCapture() == hwnd)) ReleaseCapture();
  // A disabled window cannot keep the keyboard focus: it goes to no window,
  // so that a later SetFocus hands it (and Qt's focus) back.
  const HWND focus = GetFocus();
  if (!enable && !IsNull(focus) && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(HWND{});
  SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
  WindowRecord* rec = Rec(hwnd);
  return rec != nullptr && rec->enabled;
}

HWND SetSysModalWindow(HWND hwnd) {
  HWND previous = GetSysModalWindow();
  Win().sysModal = IsWindow(hwnd) ? hwnd : HWND{};
  return previous;
}

HWND GetSysModalWindow() { return IsWindow(Win().sysModal) ? Win().sysModal : HWND{}; }

HWND GetActiveWindow() { return Rec(Win().active) != nullptr ? Win().active : HWND{}; }

namespace {

// Makes `hwnd`'s top-level window the active one and sends WM_ACTIVATE;
// `askQt` asks the desktop to activate it too (not when Qt reported it).
HWND ChangeActive(HWND hwnd, bool askQt) {
  while (WindowRecord* rec = Rec(hwnd)) {
    if (!rec->isChild()) break;
    hwnd = rec->parent;
  }
  WindowRecord* rec = Rec(hwnd);
  HWND previous = GetActiveWindow();
  // A second request for the window that is already active sends nothing, which keeps repeated
  // reports from Qt quiet.
  if (rec == nullptr || previous == hwnd) return previous;
  // Set before the messages so that handlers which call GetActiveWindow already see the new
  // window.
  Win().active = hwnd;
  if (askQt && rec->widget && rec->widget->isVisible()) rec->widget->activateWindow();
  if (!IsNull(previous)) SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(static_cast<uint16_t>(hwnd), 0));
  // The WA_INACTIVE handler may have destroyed the new window.
  if (Rec(hwnd) != nullptr) SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(static_cast<uint16_t>(previous), 0));
  return previous;
}

}  // namespace

HWND SetActiveWindow(HWND hwnd) { return ChangeActive(hwnd, true); }

void SetForegroundWindow(HWND hwnd, const std::string& activationToken) {
  while (WindowRecord* rec = Rec(hwnd)) {
    if (!rec->isChild()) break;
    hwnd = rec->parent;
  }
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || !rec->widget) return;
  if ((rec->style & WS_VISIBLE) == 0) ShowWindow(hwnd, SW_SHOW);
  if ((rec = Rec(hwnd)) == nullptr || !rec->widget) return;
  ActivateOnDesktop(*rec->widget, activationToken);
  ChangeActive(hwnd, false);
}

namespace {

HWND TopLevelOf(HWND hwnd) {
  while (WindowRecord* rec = Rec(hwnd)) {
    if (!rec->isChild()) return hwnd;
    hwnd = rec->parent;
  }
  return HWND{};
}

// Follows parent through both children and owned windows, starting with the window itself, so a
// control in a dialog counts as owned by the dialog's owner.
bool OwnedBy(HWND window, HWND owner) {
  for (HWND h = window; WindowRecord* rec = Rec(h); h = rec->parent) {
    if (h == owner) return true;
  }
  return false;
}

// The newest visible, enabled top-level window that `owner` owns (its modal
// dialog), or none.
HWND EnabledPopupOf(HWND owner) {
  const auto& order = Win().creationOrder;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    WindowRecord* rec = Rec(*it);
    if (rec != nullptr && !rec->isChild() && rec->parent == owner && rec->enabled && IsWindowVisible(*it)) {
      return *it;
    }
  }
  return HWND{};
}

}  // namespace

// A system-modal window takes the place of a window that is neither itself nor owned by it. A
// disabled window gives way to its enabled popup, and the null handle comes back if no enabled
// window is found.
HWND ActivatableWindowFor(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  HWND sysModal = GetSysModalWindow();
  if (!IsNull(sysModal) && !OwnedBy(top, sysModal)) top = TopLevelOf(sysModal);
  // A chain of nested modal dialogs ends at the one that takes input.
  for (int depth = 0; depth < 64 && IsWindow(top) && !IsWindowEnabled(top); ++depth) {
    top = EnabledPopupOf(top);
  }
  return IsWindow(top) && IsWindowEnabled(top) ? top : HWND{};
}

void NoteQtActivation(HWND hwnd) {
  HWND target = ActivatableWindowFor(hwnd);
  if (target == TopLevelOf(hwnd)) {
    ChangeActive(hwnd, false);
    return;
  }
  if (IsNull(target)) return;
  // The desktop activated a window that takes no input: hand the activation
  // to the one that does, on the desktop too.
  if (ChangeActive(target, true) != target) return;
  if (WindowRecord* rec = Rec(target); rec != nullptr && rec->widget && rec->widget->isVisible()) {
    rec->widget->activateWindow();
  }
}

// While another application is in front the owner becomes our active window
// without asking the desktop, which would take the front back from it.
void ActivateOwnerOfDestroyed(HWND owner) {
  const HWND target = ActivatableWindowFor(owner);
  const bool inFront = Win().appActive != 0;
  if (!IsNull(target)) ChangeActive(target, inFront);
}

void SetWindowText(HWND hwnd, const char* text) {
  // Sent as a message so that a replaced window procedure can handle it; null becomes the empty
  // string.
  SendMessage(hwnd, WM_SETTEXT, 0, PointerParam(text != nullptr ? text : ""));
}

void SetWindowTextUtf8(HWND hwnd, const char* text) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || rec->isChild() || rec->isWidgetClass()) {
    SetWindowText(hwnd, text);
    return;
  }
  rec->text = text != nullptr ? text : "";
  if (rec->widget) rec->widget->setWindowTitle(QString::fromUtf8(rec->text.c_str()));
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // A procedure that ignores WM_GETTEXT then leaves an empty string instead of old bytes.
  buffer[0] = '\0';
  return SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)), PointerParam(buffer));
}

int GetWindowTextLength(HWND hwnd) { return SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0); }

// Gives a procedure a number: its place in a list shared by all windows plus 0x10000, so the third
// one is 0x10002. New ones go at the end and leave earlier numbers valid.
LONG WindowProcValue(WNDPROC proc) {
  if (proc == nullptr) return 0;
  auto& values = Win().procValues;
  auto it = std::find(values.begin(), values.end(), proc);
  if (it == values.end()) it = values.insert(values.end(), proc);
  // Offset so that a procedure number never looks like a small integer.
  return static_cast<LONG>(0x10000 + (it - values.begin()));
}

WNDPROC WindowProcFromValue(LONG value) {
  auto& values = Win().procValues;
  LONG index = value - 0x10000;
  if (index < 0 || index >= static_cast<LONG>(values.size())) return nullptr;
  return values[index];
}

LONG GetWindowLong(HWND hwnd, int index) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return 0;
  switch (index) {
    case GWL_WNDPROC: return WindowProcValue(rec->proc);
    case GWL_STYLE: return static_cast<LONG>(rec->style);
    default: return 0;
  }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return 0;
  // Read before the change. For GWL_WNDPROC this also enters the old procedure in the list, so the
  // caller can pass the returned number to CallWindowProc and chain to it.
  LONG old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      // An unknown number leaves the current procedure in place and returns 0.
      if (WNDPROC proc = WindowProcFromValue(value)) rec->proc = proc;
      else return 0;
      break;
    case GWL_STYLE: rec->style = static_cast<DWORD>(value); break;
    default: return 0;
  }
  return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return 0;
  switch (index) {
    case GWW_ID: return rec->isChild() ? rec->id : 0;
    case GWW_HWNDPARENT: return static_cast<WORD>(rec->parent);
    case GWW_HINSTANCE: return rec->instance;
    default: return 0;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT CallWindowProc(LONG procValue, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(WindowProcFromValue(procValue), hwnd, message, wParam, lParam);
}

void SetMenuBarHook(MenuBarHook hook) { Win().menuHook = hook; }

void SetCloseQueryHook(CloseQueryHook hook) { Win().closeQuery = hook; }

// A null bar removes the current one. The bar is taken from the client area, so adding one 20 high
// turns a client height of 400 into 380.
void SetMenuBarWidget(HWND topLevel, QWidget* bar) {
  WindowRecord* rec = Rec(topLevel);
  if (rec == nullptr || rec->isChild() || !rec->widget) return;
  if (rec->menuBar && rec->menuBar != bar) rec->menuBar->hide();
  rec->menuBar = bar;
  if (bar != nullptr) {
    bar->setParent(rec->widget);
    bar->setGeometry(0, 0, rec->widget->width(), bar->sizeHint().height());
    bar->show();
  }
  // The window keeps its size, so the client area shrinks or grows.
  SyncClientSize(*rec, SIZE_RESTORED);
  // WM_SIZE may have destroyed the window. The whole client area is repainted even when its size
  // did not change, since the bar above it did.
  if ((rec = Rec(topLevel)) != nullptr) InvalidateRegion(*rec, QRect(QPoint(0, 0), rec->clientSize), true);
}

}  // namespace tessaly
