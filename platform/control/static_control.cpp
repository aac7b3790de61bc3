/*
 * Draws static controls and answers their window messages. MakeStaticWidget builds the widget with
 * its text and, for SS_ICON, its icon; StaticProc then changes that state and asks for a repaint,
 * and paintEvent picks icon, shape or text from the style. The style is fixed at construction, so
 * a control keeps its kind for life.
 */
#include "platform/control/static_control_qt.h"

#include <QImage>
#include <QPainter>

#include "platform/base/param_pointer.h"
#include "platform/control/control_common_qt.h"
#include "platform/control/control_fonts_qt.h"
#include "platform/control/control_messages.h"
#include "platform/control/control_text_qt.h"
#include "platform/resource/icon.h"
#include "platform/resource/icon_qt.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace tessaly::control {

StaticWidget::StaticWidget(HWND hwnd, uint32_t style, QWidget* parent)
    : QWidget(parent), hwnd_(hwnd), style_(style) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

namespace {

const QColor kGray(128, 128, 128);

// The colour of a rectangle or frame kind; invalid for the other kinds.
QColor ShapeColour(uint32_t kind) {
  // The invalid colour is a signal as well: paintEvent takes it to mean that the control shows
  // text.
  switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return Qt::black;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return kGray;
    case SS_WHITERECT:
    case SS_WHITEFRAME: return Qt::white;
    default: return QColor();
  }
}

bool IsFrame(uint32_t kind) { return kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME; }

// Kinds without a case of their own, SS_SIMPLE and SS_LEFTNOWORDWRAP among them, become one
// left-aligned line. SS_CENTER without SS_NOPREFIX gives top, centred, wrapped, with '&' marking
// the mnemonic.
int TextFlags(uint32_t style) {
  int flags = Qt::AlignTop;
  switch (style & kStaticKindMask) {
    case SS_CENTER: flags |= Qt::AlignHCenter | Qt::TextWordWrap; break;
    case SS_RIGHT: flags |= Qt::AlignRight | Qt::TextWordWrap; break;
    case SS_LEFT: flags |= Qt::AlignLeft | Qt::TextWordWrap; break;
    default: flags |= Qt::AlignLeft | Qt::TextSingleLine; break;
  }
  if (!(style & SS_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  return flags;
}

// An icon control takes the icon's size, keeping its top-left corner.
void FitToIcon(StaticWidget* w) {
  QImage image = IconImage(w->icon);
  // Without an image the control keeps the size it was created with.
  if (image.isNull()) return;
  RECT r;
  GetWindowRect(w->hwnd(), &r);
  POINT corner{r.left, r.top};
  // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
  // client area, so the corner must be converted or the control would shift by the parent's
  // position.
  ScreenToClient(GetParent(w->hwnd()), &corner);
  MoveWindow(w->hwnd(), corner.x, corner.y, image.width(), image.height(), false);
}

}  // namespace

void StaticWidget::PaintText(QPainter& painter) {
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(rect(), TextFlags(style_), ToQString(text));
}

void StaticWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  uint32_t kind = style_ & kStaticKindMask;
  if (kind == SS_ICON) {
    QImage image = IconImage(icon);
    if (!image.isNull()) painter.drawImage(0, 0, image);
    return;
  }
  QColor colour = ShapeColour(kind);
  if (!colour.isValid()) {
    PaintText(painter);
    return;
  }
  if (IsFrame(kind)) {
    painter.setPen(colour);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's size. For a
    // 100 x 20 widget the rectangle is cut to 99 x 19, which puts those edges on the last visible
    // column and row.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  } else {
    painter.fillRect(rect(), colour);
  }
}

QWidget* MakeStaticWidget(HWND hwnd, uint32_t style, const char* text, HINSTANCE instance,
                          QWidget* parent) {
  auto* widget = new StaticWidget(hwnd, style, parent);
  widget->text = text ? text : "";
  // For an icon control the window text is the resource name; with an empty name no icon is
  // loaded, and STM_SETICON can supply one later.
  if ((style & kStaticKindMask) == SS_ICON && !widget->text.empty())
    widget->icon = LoadIcon(instance, widget->text.c_str());
  return widget;
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticWidget* w = WidgetAs<StaticWidget>(hwnd);
  // Messages that come while the window has no StaticWidget get the default processing.
  if (!w) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: FitToIcon(w); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT:
      // On an icon control this replaces the text only; the icon stays until STM_SETICON.
      w->text = StringParam(lParam);
      w->update();
      return 1;
    case WM_GETTEXT: return CopyOut(w->text, ParamPointer<char>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->fontHandle = static_cast<HFONT>(wParam);
      ApplyFont(w, w->fontHandle, LOWORD(static_cast<uint32_t>(lParam)) != 0);
      return 0;
    case WM_GETFONT: return static_cast<uint16_t>(w->fontHandle);
    case WM_ENABLE: w->setEnabled(wParam != 0); w->update(); return 0;
    // Hands the previous icon back without destroying it. Unlike WM_CREATE, this does not fit the
    // control to the new icon's size.
    case STM_SETICON: {
      HICON old = w->icon;
      w->icon = static_cast<HICON>(wParam);
      w->update();
      return static_cast<uint16_t>(old);
    }
    case STM_GETICON: return static_cast<uint16_t>(w->icon);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly::control
