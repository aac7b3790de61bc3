#include "platform/control/edit_control_qt.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <functional>
#include <string>

#include "platform/base/code_page.h"
#include "platform/base/param_pointer.h"
#include "platform/control/control_common_qt.h"
#include "platform/control/control_fonts_qt.h"
#include "platform/control/control_messages.h"
#include "platform/control/control_text_qt.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"

namespace tessaly::control {

EditWidget::EditWidget(HWND hwnd, uint32_t style, QWidget* parent)
    : QLineEdit(parent), hwnd_(hwnd), border_((style & WS_BORDER) != 0) {
  setFrame(false);
  if (border_) setTextMargins(1, 1, 1, 1);
  if ((style & 0x3) == ES_CENTER) setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  if ((style & 0x3) == ES_RIGHT) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMaxLength(32767);
  // Focus, menus and drops belong to the window layer and the program.
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  setDragEnabled(false);
}

void EditWidget::DeliverMouse(QMouseEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: QLineEdit::mousePressEvent(event); break;
    case QEvent::MouseButtonRelease: QLineEdit::mouseReleaseEvent(event); break;
    case QEvent::MouseButtonDblClick: QLineEdit::mouseDoubleClickEvent(event); break;
    case QEvent::MouseMove: QLineEdit::mouseMoveEvent(event); break;
    default: break;
  }
}

void EditWidget::inputMethodEvent(QInputMethodEvent* event) {
  const QString typed = event->commitString();
  if (!AnsiCanHold(std::u16string_view(reinterpret_cast<const char16_t*>(typed.utf16()), size_t(typed.size())))) {
    MessageBeep(0);  // a letter the code page cannot hold types nothing
    event->accept();
    return;
  }
  for (char byte : ToBytes(typed))
    PostMessage(hwnd_, WM_CHAR, static_cast<uint8_t>(byte), 1);
  event->accept();
}

void EditWidget::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (border_) PaintBorder(this);
}

QWidget* MakeEditWidget(HWND hwnd, uint32_t style, QWidget* parent) {
  return new EditWidget(hwnd, style, parent);
}

namespace {

// The selection (or the caret, as an empty one) in QChar positions.
struct Span {
  int start = 0;
  int end = 0;
};

Span SelectionOf(const EditWidget& w) {
  if (!w.hasSelectedText()) return {w.cursorPosition(), w.cursorPosition()};
  return {w.selectionStart(), w.selectionStart() + w.selectionLength()};
}

int ByteLength(const EditWidget& w) { return static_cast<int>(ToBytes(w.text()).size()); }

// Runs `change` and, when the text differs afterwards, notifies the parent
// as Windows does after every edit. False when the parent destroyed the control.
bool ChangeAndNotify(EditWidget* w, const std::function<void()>& change) {
  HWND hwnd = w->hwnd();
  QString before = w->text();
  change();
  if (w->text() == before) return true;
  return NotifyParent(hwnd, EN_UPDATE) && NotifyParent(hwnd, EN_CHANGE);
}

// Room the text has before it would run past the right edge (no ES_AUTOHSCROLL).
int TextRoom(const EditWidget& w) {
  QMargins margins = w.textMargins();
  constexpr int kInnerMargin = 2;  // QLineEdit keeps this much on each side
  return w.width() - margins.left() - margins.right() - 2 * kInnerMargin - 1;
}

// Whether typing `typed` over the selection keeps the text within the limit
// and, without ES_AUTOHSCROLL, within the control's width.
bool TypingFits(const EditWidget& w, const QString& typed) {
  Span sel = SelectionOf(w);
  QString result = w.text().left(sel.start) + typed + w.text().mid(sel.end);
  if (static_cast<int>(ToBytes(result).size()) > w.limit) return false;
  if (HasStyle(w.hwnd(), ES_AUTOHSCROLL)) return true;
  return QFontMetrics(w.font()).horizontalAdvance(result) <= TextRoom(w);
}

LRESULT TypeText(EditWidget* w, const QString& typed) {
  if (!TypingFits(*w, typed)) {
    NotifyParent(w->hwnd(), EN_MAXTEXT);
    return 0;
  }
  ChangeAndNotify(w, [&] { w->insert(typed); });
  return 0;
}

LRESULT OnChar(EditWidget* w, WPARAM code) {
  auto byte = static_cast<uint8_t>(code);
  if (w->pendingLead) {
    std::string pair{static_cast<char>(w->pendingLead), static_cast<char>(byte)};
    w->pendingLead = 0;
    return TypeText(w, ToQString(pair));
  }
  if (IsDBCSLeadByte(byte)) {
    w->pendingLead = byte;
    return 0;
  }
  if (byte == VK_BACK) {
    ChangeAndNotify(w, [&] { w->backspace(); });
    return 0;
  }
  if (byte < 0x20 || byte == 0x7F) return 0;  // control characters are not text
  return TypeText(w, ToQString(std::string(1, static_cast<char>(byte))));
}

// Puts `text` in place of the selection, cut to what the limit leaves room
// for (EN_MAXTEXT when cut); an edit like typing, never keys.
LRESULT ReplaceSelection(EditWidget* w, std::string_view text) {
  Span sel = SelectionOf(*w);
  int kept = ByteLength(*w) - (ByteOffsetOf(w->text(), sel.end) - ByteOffsetOf(w->text(), sel.start));
  size_t room = static_cast<size_t>(std::max(0, w->limit - kept));
  std::string_view fitting = WholeCharPrefix(text, room);
  HWND hwnd = w->hwnd();
  if (!ChangeAndNotify(w, [&] { w->insert(ToQString(fitting)); })) return 0;
  if (fitting.size() < text.size()) NotifyParent(hwnd, EN_MAXTEXT);
  return 0;
}

// Shift+Insert: the clipboard's text up to its first line break.
void PasteText(EditWidget* w) {
  QString text = QGuiApplication::clipboard()->text();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      text.truncate(i);
      break;
    }
  }
  ReplaceSelection(w, ToBytes(text));
}

LRESULT OnKeyDown(EditWidget* w, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_LEFT: ctrl ? w->cursorWordBackward(shift) : w->cursorBackward(shift); break;
    case VK_RIGHT: ctrl ? w->cursorWordForward(shift) : w->cursorForward(shift); break;
    case VK_HOME: w->home(shift); break;
    case VK_END: w->end(shift); break;
    case VK_DELETE:
      ChangeAndNotify(w, [&] { shift ? w->cut() : w->del(); });
      break;
    case VK_INSERT:
      if (ctrl) w->copy();
      if (shift) PasteText(w);
      break;
    default: break;
  }
  return 0;
}

LRESULT SetSelection(EditWidget* w, LPARAM lParam) {
  auto start = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
  auto end = static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lParam)));
  if (start == -1) {
    w->deselect();
    return 1;
  }
  int length = ByteLength(*w);
  int byteStart = std::min<int>(std::max<int>(start, 0), length);
  int byteEnd = (end < 0 || end > length) ? length : end;
  bool forward = byteEnd >= byteStart;
  int from = CharIndexOfByte(w->text(), byteStart, !forward);
  int to = CharIndexOfByte(w->text(), byteEnd, forward);
  w->setSelection(from, to - from);  // the caret ends at `to`
  return 1;
}

LRESULT GetSelection(const EditWidget& w) {
  Span sel = SelectionOf(w);
  auto start = static_cast<uint16_t>(ByteOffsetOf(w.text(), sel.start));
  auto end = static_cast<uint16_t>(ByteOffsetOf(w.text(), sel.end));
  return MAKELONG(start, end);
}

LRESULT SetText(EditWidget* w, LPARAM lParam) {
  w->pendingLead = 0;
  w->setText(ToQString(StringParam(lParam)));
  HWND hwnd = w->hwnd();
  // Windows reports a replacement by the program as a change too (never as keys).
  if (NotifyParent(hwnd, EN_UPDATE)) NotifyParent(hwnd, EN_CHANGE);
  return 1;
}

LRESULT OnMouse(EditWidget* w, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = w->hwnd();
  if (message == WM_LBUTTONDOWN && GetFocus() != hwnd) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return 0;
  }
  if (PassSavedQtEvent(hwnd, message, wParam, lParam)) return 0;
  if (auto event = MouseEventFor(hwnd, message, wParam, lParam, w)) w->DeliverMouse(event.get());
  return 0;
}

// The QLineEdit gets Qt's own focus events (they show or hide its caret);
// the control only tells its parent.
LRESULT OnFocus(EditWidget* w, bool gained) {
  w->pendingLead = 0;
  NotifyParent(w->hwnd(), gained ? EN_SETFOCUS : EN_KILLFOCUS);
  return 0;
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditWidget* w = WidgetAs<EditWidget>(hwnd);
  if (!w) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: return SetText(w, lParam);
    case WM_GETTEXT: return CopyOut(ToBytes(w->text()), ParamPointer<char>(lParam), wParam);
    case WM_GETTEXTLENGTH: return ByteLength(*w);
    case WM_SETFONT:
      w->fontHandle = static_cast<HFONT>(wParam);
      ApplyFont(w, w->fontHandle, LOWORD(static_cast<uint32_t>(lParam)) != 0);
      return 0;
    case WM_GETFONT: return static_cast<uint16_t>(w->fontHandle);
    case WM_ENABLE: w->setEnabled(wParam != 0); return 0;
    case WM_SETFOCUS: return OnFocus(w, true);
    case WM_KILLFOCUS: return OnFocus(w, false);
    case WM_KEYDOWN: return OnKeyDown(w, wParam);
    case WM_CHAR: return OnChar(w, wParam);
    case WM_KEYUP: return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return OnMouse(w, message, wParam, lParam);
    case EM_GETSEL: return GetSelection(*w);
    case EM_SETSEL: return SetSelection(w, lParam);
    case EM_REPLACESEL: return ReplaceSelection(w, StringParam(lParam));
    case EM_LIMITTEXT: w->limit = wParam == 0 ? 0xFFFF : wParam; return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly::control
