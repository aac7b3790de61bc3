// The Qt widgets behind the button kinds.
#include <QCheckBox>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <type_traits>

#include "platform/control/button_control_qt.h"
#include "platform/control/control_messages.h"
#include "platform/control/control_text_qt.h"

namespace tessaly::control {

namespace {

// Joins a Qt button class with ButtonState in one object, so that the class procedure can reach
// the state by a dynamic_cast from the QWidget pointer. The differences between check boxes, radio
// buttons and push buttons are settled at compile time in ShowCheck and ShowKind.
template <typename QtButton>
class ButtonWidget final : public QtButton, public ButtonState {
 public:
  ButtonWidget(HWND hwnd, uint32_t style, QWidget* parent) : QtButton(parent), ButtonState(hwnd, style) {
    // A click must not move the Qt focus by itself; OnButtonDown sets the focus through SetFocus.
    this->setFocusPolicy(Qt::NoFocus);
    this->setContextMenuPolicy(Qt::NoContextMenu);
    this->setCheckable(kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON);
    // Radio buttons are exclusive by default: Qt would uncheck others under the same parent
    // without regard to WS_GROUP. ClearRadioGroup does this work instead.
    this->setAutoExclusive(false);
    // ButtonState is already constructed here, so kind is valid. The class is final, so the
    // virtual call reaches the version below.
    ShowKind();
  }

  QWidget* Widget() override { return this; }
  void ShowText(const QString& shown) override {
    this->setText(shown);
    // Mnemonics are the dialog manager's: Qt must not take Alt+letter itself.
    this->setShortcut(QKeySequence());
  }
  void ShowCheck() override {
    if constexpr (std::is_same_v<QtButton, QCheckBox>) {
      // setChecked knows two states only; the partial mark needs setCheckState.
      this->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                          : check == BST_CHECKED     ? Qt::Checked
                                                     : Qt::Unchecked);
    } else {
      this->setChecked(check == BST_CHECKED);
    }
  }
  // Changes the look without emitting a click, so the class procedure alone decides when a click
  // happens.
  void ShowDown(bool down) override { this->setDown(down); }
  // Qt's down flag is the only record of the pressed state; OnButtonUp and GetState read it from
  // here.
  bool Down() const override { return this->isDown(); }
  void ShowKind() override {
    // Runs again on BM_SETSTYLE, so the default look follows when the style moves between push
    // buttons.
    if constexpr (std::is_same_v<QtButton, QPushButton>) this->setDefault(kind == BS_DEFPUSHBUTTON);
    if constexpr (std::is_same_v<QtButton, QCheckBox>)
      this->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
  }
};

// A frame with its caption in the top edge; drawn only.
class GroupBoxWidget final : public QWidget, public ButtonState {
 public:
  GroupBoxWidget(HWND hwnd, uint32_t style, QWidget* parent) : QWidget(parent), ButtonState(hwnd, style) {
    // The mouse passes to the widgets below, so the frame does not block buttons that lie within
    // its rectangle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

  QWidget* Widget() override { return this; }
  void ShowText(const QString& shown) override {
    caption_ = shown;
    update();
  }

 protected:
  // The frame runs round the box with a gap in its top edge for the caption;
  // the inside is left to what lies below (the dialog's background).
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFontMetrics metrics(font());
    // The top edge runs through the middle of the caption's line, so the sides start there too and
    // not at 0.
    int top = metrics.height() / 2;
    int right = width() - 1;
    int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(0, top, 0, bottom);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);
    constexpr int kCaptionLeft = 8;
    constexpr int kCaptionGap = 2;
    QRect room(kCaptionLeft, 0, std::max(0, width() - 2 * kCaptionLeft), metrics.height());
    int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::TextSingleLine;
    QRect used = caption_.isEmpty() ? QRect(kCaptionLeft, 0, 0, 0) : painter.boundingRect(room, flags, caption_);
    // The top edge is drawn in two pieces. In a box 100 wide with a caption 40 wide, the caption
    // covers 8 to 47, so the lines run from 0 to 6 and from 49 to 99.
    painter.drawLine(0, top, std::max(0, used.left() - kCaptionGap), top);
    // The limit keeps the second piece inside the frame when a long caption reaches the right
    // edge.
    painter.drawLine(std::min(right, used.right() + kCaptionGap), top, right, top);
    if (!caption_.isEmpty()) painter.drawText(room, flags, caption_);
  }

 private:
  QString caption_;
};

QWidget* MakeForKind(HWND hwnd, uint32_t style, QWidget* parent) {
  switch (style & kButtonKindMask) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return new ButtonWidget<QCheckBox>(hwnd, style, parent);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return new ButtonWidget<QRadioButton>(hwnd, style, parent);
    case BS_GROUPBOX: return new GroupBoxWidget(hwnd, style, parent);
    // Takes both push kinds and any kind without a case of its own.
    default: return new ButtonWidget<QPushButton>(hwnd, style, parent);
  }
}

}  // namespace

QWidget* MakeButtonWidget(HWND hwnd, uint32_t style, const char* text, QWidget* parent) {
  QWidget* widget = MakeForKind(hwnd, style, parent);
  // Cannot be null, because every class MakeForKind creates derives from ButtonState; a class
  // added there must do the same.
  auto* state = dynamic_cast<ButtonState*>(widget);
  // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
  state->text = text ? text : "";
  state->ShowText(ToQString(state->text));
  return widget;
}

}  // namespace tessaly::control
