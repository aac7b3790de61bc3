/*
 * Turns window messages and Qt's popup events into one selection, one dropped state and the
 * notifications the parent gets. ComboBoxProc offers each message to the shared list code first
 * and handles what that leaves. Keys and typed letters reach the selection through UserSelect, a
 * choice in the dropped list through Chosen; both call Select before they notify. The row methods
 * implement ListView for the shared code and change the Qt field with its signals blocked. The
 * dropped state is not stored but read from the popup's visibility.
 */
#include "platform/control/combo_box_control_qt.h"

#include <QAbstractItemView>
#include <QRegion>
#include <QResizeEvent>
#include <algorithm>
#include <functional>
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

// The field with its list. Its popup is Qt's own; closing it is reported to
// the owner as the list closing.
class ComboField final : public QComboBox {
 public:
  explicit ComboField(ComboBoxWidget* owner) : QComboBox(owner), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setEditable(false);
  }

  void hidePopup() override {
    // Closing moves the Qt focus, which can ask for the close again meanwhile.
    if (closing_ || !view()->isVisible()) return;
    closing_ = true;
    QComboBox::hidePopup();
    closing_ = false;
    // Sent once the popup is closed and the flag is cleared, so a handler may drop the list again.
    // It is the last step because the handler may also destroy the combo box and this field with
    // it.
    NotifyParent(owner_->hwnd(), CBN_CLOSEUP);
  }

 private:
  ComboBoxWidget* owner_;
  bool closing_ = false;
};

ComboBoxWidget::ComboBoxWidget(HWND hwnd, QWidget* parent)
    : QWidget(parent), hwnd_(hwnd), field_(new ComboField(this)) {
  setFocusPolicy(Qt::NoFocus);
  // Qt reports an item clicked in the dropped list through `activated`; the
  // program's own selections never pass through it.
  QObject::connect(field_, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

QComboBox* ComboBoxWidget::field() const { return field_; }

void ComboBoxWidget::resizeEvent(QResizeEvent* event) {
  // A window 120 x 200 whose field wants a height of 24 gets a field and a mask of 120 x 24. A
  // window lower than that limits the field to its own height.
  int height = std::min(event->size().height(), field_->sizeHint().height());
  field_->setGeometry(0, 0, event->size().width(), height);
  setMask(QRegion(0, 0, event->size().width(), height));
}

void ComboBoxWidget::Drop(bool open, const std::function<bool()>& openByQt) {
  // Asking for the state the list is already in does nothing, so the parent gets no second
  // CBN_DROPDOWN.
  if (open == Dropped()) return;
  if (!open) {
    field_->hidePopup();
    return;
  }
  // The parent may fill the list now, before it is shown. False means its handler destroyed the
  // combo box, and then no member may be touched.
  if (!NotifyParent(hwnd_, CBN_DROPDOWN)) return;
  // showPopup is the fallback both when no opener is given and when the opener answers that the
  // list did not open.
  if (!openByQt || !openByQt()) field_->showPopup();
}

// Asks the view itself, so a popup that Qt closed on its own is noticed as well.
bool ComboBoxWidget::Dropped() const { return field_->view()->isVisible(); }

void ComboBoxWidget::Chosen(int index) {
  // Qt emits `activated` even when the user picks the item already selected, which must not be
  // reported as a change.
  if (!state.items.Valid(index) || index == state.selected) {
    ShowSelection(state.selected);  // the field keeps showing the selection
    return;
  }
  Select(state, *this, index);
  NotifyParent(hwnd_, CBN_SELCHANGE);
}

// Rows keep the same indexes as the items in state, which is why Chosen can use Qt's index
// directly.
void ComboBoxWidget::InsertRow(int index, const QString& text) {
  QSignalBlocker quiet(field_);
  field_->insertItem(index, text);
}

void ComboBoxWidget::RemoveRow(int index) {
  QSignalBlocker quiet(field_);
  field_->removeItem(index);
}

void ComboBoxWidget::ClearRows() {
  QSignalBlocker quiet(field_);
  field_->clear();
}

// An index of -1 leaves the field without a current item.
void ComboBoxWidget::ShowSelection(int index) {
  QSignalBlocker quiet(field_);
  field_->setCurrentIndex(index);
}

QWidget* MakeComboBoxWidget(HWND hwnd, uint32_t, QWidget* parent) {
  return new ComboBoxWidget(hwnd, parent);
}

namespace {

// The entries are matched to the members of ListMessages by position, so their order must follow
// that type.
constexpr ListMessages kComboMessages{CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING,
                                      CB_RESETCONTENT, CB_SETCURSEL,   CB_GETCURSEL,
                                      CB_GETLBTEXT,   CB_GETLBTEXTLEN, CB_GETCOUNT,
                                      CB_FINDSTRING,  CB_FINDSTRINGEXACT, CB_SELECTSTRING,
                                      true};

// Changes the selection on behalf of the keyboard. Targets that are not valid items, such as the
// -1 of KeyTarget, and the current selection end here without a notification.
void UserSelect(ComboBoxWidget* w, int index) {
  if (!w->state.items.Valid(index) || index == w->state.selected) return;
  Select(w->state, *w, index);
  NotifyParent(w->hwnd(), CBN_SELCHANGE);
}

// Returns the index a key leads to, or -1 for an empty list or another key. Moves stop at the
// ends: with five items and index 4 selected, Down gives 4 again, which UserSelect ignores.
// Without a selection any arrow key gives 0.
int KeyTarget(const ComboBoxWidget& w, WPARAM key) {
  int last = w.state.items.Count() - 1;
  int current = w.state.selected;
  if (last < 0) return -1;
  switch (key) {
    case VK_UP:
    case VK_LEFT: return current < 0 ? 0 : std::max(0, current - 1);
    case VK_DOWN:
    case VK_RIGHT: return current < 0 ? 0 : std::min(last, current + 1);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return -1;
  }
}

LRESULT OnKeyDown(ComboBoxWidget* w, WPARAM key) {
  if (key == VK_F4) {
    w->Drop(!w->Dropped());
    return 0;
  }
  UserSelect(w, KeyTarget(*w, key));
  return 0;
}

// Alt+Down and Alt+Up (system keys, as Alt makes them) open and close the list.
LRESULT OnSysKeyDown(ComboBoxWidget* w, UINT message, WPARAM key, LPARAM lParam) {
  // Other system keys, such as Alt+F4, must still reach the default handling.
  if (key != VK_DOWN && key != VK_UP) return DefWindowProc(w->hwnd(), message, key, lParam);
  w->Drop(!w->Dropped());
  return 0;
}

LRESULT OnChar(ComboBoxWidget* w, WPARAM code) {
  // Control characters such as Tab, Enter and Escape also arrive as WM_CHAR and are not searched
  // for.
  if (code < 0x20) return 0;
  // The selection is passed as the place to search from, and the text is the single typed byte.
  UserSelect(w, w->state.items.Find(w->state.selected, std::string(1, static_cast<char>(code)), false));
  return 0;
}

LRESULT OnButtonDown(ComboBoxWidget* w, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = w->hwnd();
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    // The focus change can destroy the window and w with it, so the saved handle is tested first.
    if (!IsWindow(hwnd)) return 0;
  }
  // A real click opens the list through Qt's own press handling, which then
  // knows to ignore the release of that same click.
  w->Drop(!w->Dropped(), [&] { return PassSavedQtEvent(hwnd, message, wParam, lParam) && w->Dropped(); });
  return 0;
}

LRESULT OnFocus(ComboBoxWidget* w, bool gained) {
  // The list closes before the loss of focus is reported, so the parent gets CBN_CLOSEUP ahead of
  // CBN_KILLFOCUS.
  if (!gained) w->Drop(false);
  if (!IsWindow(w->hwnd())) return 0;
  NotifyParent(w->hwnd(), gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
  return 0;
}

// The selected item's text is the window's text; without a selection it is empty and
// WM_GETTEXTLENGTH answers 0.
std::string SelectedText(const ComboBoxWidget& w) {
  return w.state.items.Valid(w.state.selected) ? w.state.items.At(w.state.selected) : std::string();
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboBoxWidget* w = WidgetAs<ComboBoxWidget>(hwnd);
  if (!w) return DefWindowProc(hwnd, message, wParam, lParam);
  bool sorted = HasStyle(hwnd, CBS_SORT);
  // An empty result means the message is not a list message, and only then does the switch below
  // see it.
  if (auto result = HandleListMessage(w->state, *w, kComboMessages, sorted, message, wParam, lParam))
    return *result;
  switch (message) {
    case WM_CREATE:
      // The field's clicks and keys are the combo box's input too.
      InterceptQtInput(hwnd, w->field());
      return 0;
    // Keeps the dialog from using up the arrows and letters that KeyTarget and OnChar work with.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXT: return CopyOut(SelectedText(*w), ParamPointer<char>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(SelectedText(*w).size());
    case WM_SETTEXT: return CB_ERR;  // a drop-down list has no field text of its own
    case CB_SHOWDROPDOWN: w->Drop(wParam != 0); return 1;
    case CB_GETDROPPEDSTATE: return w->Dropped() ? 1 : 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(w, message, wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(w, wParam);
    case WM_SYSKEYDOWN: return OnSysKeyDown(w, message, wParam, lParam);
    case WM_CHAR: return OnChar(w, wParam);
    case WM_SETFOCUS: return OnFocus(w, true);
    case WM_KILLFOCUS: return OnFocus(w, false);
    case WM_SETFONT:
      w->fontHandle = static_cast<HFONT>(wParam);
      // The font goes to the inner field, since the frame draws no text.
      ApplyFont(w->field(), w->fontHandle, LOWORD(static_cast<uint32_t>(lParam)) != 0);
      return 0;
    case WM_GETFONT: return static_cast<uint16_t>(w->fontHandle);
    // Disabling the frame disables the field as well, because it is a child widget.
    case WM_ENABLE: w->setEnabled(wParam != 0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly::control
