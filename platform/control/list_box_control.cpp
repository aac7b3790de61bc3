/*
 * Runs a list box from its window messages and mirrors the outcome in a QListWidget. ListBoxProc
 * offers a message to the shared list handler first, then deals with input, focus and fonts
 * itself. Presses, drags, keys and typed characters are reduced to an item index for UserSelect,
 * which updates state and widget together through Select. The tracking flag links a press to its
 * moves and release. A notification may destroy the control, so handlers leave it until last.
 */
#include "platform/control/list_box_control_qt.h"

#include <QScrollBar>
#include <algorithm>
#include <string>

#include "platform/base/param_pointer.h"
#include "platform/control/control_common_qt.h"
#include "platform/control/control_fonts_qt.h"
#include "platform/control/control_messages.h"
#include "platform/control/control_text_qt.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"

namespace tessaly::control {

ListBoxWidget::ListBoxWidget(HWND hwnd, uint32_t style, QWidget* parent)
    : QListWidget(parent), hwnd_(hwnd) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing in place would change a row's text without changing the item held in the state.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  // Rows of equal height let VisibleRows measure row 0 and apply the result to the whole list.
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (style & WS_BORDER) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette p = palette();
    // A plain box frame is drawn in the WindowText colour, so black here gives the black border.
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
}

int ListBoxWidget::ItemAtClient(QPoint client) const {
  QPoint inViewport = ClientToWidget(hwnd_, client, viewport());
  // During a captured drag the pointer can lie outside the rows' area; such a point names no item.
  if (!viewport()->rect().contains(inViewport)) return -1;
  QModelIndex index = indexAt(inViewport);
  return index.isValid() ? index.row() : -1;
}

int ListBoxWidget::VisibleRows() const {
  // Rows 16 pixels high in a viewport of 100 give 6. The lower bounds avoid a division by zero and
  // keep a page at one row or more.
  int rowHeight = count() > 0 ? std::max(1, sizeHintForRow(0)) : 1;
  return std::max(1, viewport()->height() / rowHeight);
}

void ListBoxWidget::InsertRow(int index, const QString& text) { insertItem(index, text); }

// takeItem hands ownership to the caller, so the item must be deleted here; a row out of range
// yields null, which delete ignores.
void ListBoxWidget::RemoveRow(int index) { delete takeItem(index); }

void ListBoxWidget::ClearRows() { clear(); }

void ListBoxWidget::ShowSelection(int index) {
  if (index < 0) {
    clearSelection();
    setCurrentRow(-1, QItemSelectionModel::Clear);
    return;
  }
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item(index));
}

QWidget* MakeListBoxWidget(HWND hwnd, uint32_t style, QWidget* parent) {
  return new ListBoxWidget(hwnd, style, parent);
}

namespace {

constexpr ListMessages kListBoxMessages{LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING,
                                        LB_RESETCONTENT, LB_SETCURSEL,   LB_GETCURSEL,
                                        LB_GETTEXT,     LB_GETTEXTLEN,   LB_GETCOUNT,
                                        LB_FINDSTRING,  LB_FINDSTRINGEXACT, LB_SELECTSTRING,
                                        false};

bool Notifies(HWND hwnd) { return HasStyle(hwnd, LBS_NOTIFY); }

// Selects `index` as the user did; notifies when asked and it changed.
void UserSelect(ListBoxWidget* w, int index, bool notifyOnChange) {
  if (!w->state.items.Valid(index)) return;
  // Compared before Select, which may overwrite the selection held in the state.
  bool changed = index != w->state.selected;
  Select(w->state, *w, index);
  if (changed && notifyOnChange && Notifies(w->hwnd())) NotifyParent(w->hwnd(), LBN_SELCHANGE);
}

LRESULT OnButtonDown(ListBoxWidget* w, LPARAM lParam, bool doubleClick) {
  HWND hwnd = w->hwnd();
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    // Taking the focus notifies the parent through OnFocus, and the parent may destroy the
    // control. The saved handle is tested because w may no longer be valid.
    if (!IsWindow(hwnd)) return 0;
  }
  int index = w->ItemAtClient(PointOf(lParam));
  if (doubleClick) {
    UserSelect(w, index, false);
    // The item is selected before this, so the parent can already read it while handling the
    // notification. Tracking is not started, so the release after a double click sends no
    // LBN_SELCHANGE.
    if (index >= 0 && Notifies(hwnd)) NotifyParent(hwnd, LBN_DBLCLK);
    return 0;
  }
  // No notification yet: the release sends it, once, however many items the drag passes over.
  UserSelect(w, index, false);
  w->tracking = true;
  SetCapture(hwnd);
  return 0;
}

LRESULT OnMouseMove(ListBoxWidget* w, LPARAM lParam) {
  if (!w->tracking) return 0;
  // Off the items the index is -1, so the last item passed over stays selected.
  UserSelect(w, w->ItemAtClient(PointOf(lParam)), false);
  return 0;
}

LRESULT OnButtonUp(ListBoxWidget* w) {
  if (!w->tracking) return 0;
  // Cleared before the capture is released and the parent told, so messages arriving during either
  // find no drag in progress.
  w->tracking = false;
  HWND hwnd = w->hwnd();
  if (GetCapture() == hwnd) ReleaseCapture();
  if (w->state.selected >= 0 && Notifies(hwnd)) NotifyParent(hwnd, LBN_SELCHANGE);
  return 0;
}

// The item a navigation key moves the selection to; -1 for other keys.
int KeyTarget(const ListBoxWidget& w, WPARAM key) {
  int last = w.state.items.Count() - 1;
  if (last < 0) return -1;
  int current = w.state.selected;
  int page = w.VisibleRows();
  switch (key) {
    // With no selection, both arrows go to the first item. At either end the target is the current
    // item, so UserSelect sees no change and sends nothing.
    case VK_UP: return current < 0 ? 0 : std::max(0, current - 1);
    case VK_DOWN: return current < 0 ? 0 : std::min(last, current + 1);
    case VK_PRIOR: return std::max(0, current - page);
    // With 10 items and a page of 4, Page Down goes from 7 to 9, the last item, and from no
    // selection to 4.
    case VK_NEXT: return std::min(last, std::max(0, current) + page);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return -1;
  }
}

LRESULT OnChar(ListBoxWidget* w, WPARAM code) {
  if (code < 0x20) return 0;
  // Typed characters do not accumulate: "a" followed by "b" looks for "b", not "ab".
  std::string prefix(1, static_cast<char>(code));
  int found = w->state.items.Find(w->state.selected, prefix, false);
  UserSelect(w, found, true);
  return 0;
}

LRESULT OnFocus(ListBoxWidget* w, bool gained) {
  // Losing the focus ends a drag: later moves select nothing and the release does not notify.
  if (!gained) w->tracking = false;
  NotifyParent(w->hwnd(), gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
  return 0;
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBoxWidget* w = WidgetAs<ListBoxWidget>(hwnd);
  if (!w) return DefWindowProc(hwnd, message, wParam, lParam);
  bool sorted = HasStyle(hwnd, LBS_SORT);
  // An empty result means the message is not a list message, and it goes on to the switch below.
  if (auto result = HandleListMessage(w->state, *w, kListBoxMessages, sorted, message, wParam, lParam))
    return *result;
  switch (message) {
    case WM_CREATE:
      // Clicks land on the viewport: they are the list box's input too.
      InterceptQtInput(hwnd, w->viewport());
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: return OnButtonDown(w, lParam, false);
    case WM_LBUTTONDBLCLK: return OnButtonDown(w, lParam, true);
    case WM_MOUSEMOVE: return OnMouseMove(w, lParam);
    case WM_LBUTTONUP: return OnButtonUp(w);
    case WM_KEYDOWN: UserSelect(w, KeyTarget(*w, wParam), true); return 0;
    case WM_CHAR: return OnChar(w, wParam);
    case WM_KEYUP: return 0;
    case WM_SETFOCUS: return OnFocus(w, true);
    case WM_KILLFOCUS: return OnFocus(w, false);
    case WM_SETFONT:
      w->fontHandle = static_cast<HFONT>(wParam);
      ApplyFont(w, w->fontHandle, LOWORD(static_cast<uint32_t>(lParam)) != 0);
      return 0;
    case WM_GETFONT: return static_cast<uint16_t>(w->fontHandle);
    case WM_ENABLE: w->setEnabled(wParam != 0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly::control
