/*
 * Turns an MB_* style into a Qt message box and the clicked button back into an ID* answer. The
 * type bits pick a row of a fixed table, ShowBox builds the box from that row, and
 * RunModalQtDialog blocks until it ends. Both hooks sit in one static struct, which the setters
 * fill, kReset's action empties and each call reads anew. InstallMessageBoxSink sends message
 * requests down the same path, so an installed box hook sees those too.
 */
#include "platform/msgbox/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/show_message.h"
#include "platform/base/state_reset.h"
#include "platform/msgbox/modal_dialog_qt.h"

namespace tessaly {
namespace {

struct ButtonSet {
  UINT type;
  std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;  // in order, first = default
  int escapeAnswer;                                                  // 0: Esc does nothing
};

// ButtonsFor falls back to the first row, so MB_OK has to stay on top. Each row needs at least one
// button, because ShowBox takes the first and last without checking.
const ButtonSet kButtonSets[] = {
    {MB_OK, {{QMessageBox::Ok, IDOK}}, IDOK},
    {MB_OKCANCEL, {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL},
    {MB_YESNOCANCEL, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL},
    {MB_YESNO, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}, 0},
};

// Masking drops the icon bits first: MB_YESNO | MB_ICONQUESTION is compared as plain MB_YESNO and
// finds the last row.
const ButtonSet& ButtonsFor(UINT style) {
  for (const ButtonSet& set : kButtonSets)
    if (set.type == (style & MB_TYPEMASK)) return set;
  return kButtonSets[0];
}

QMessageBox::Icon IconFor(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Goes through UTF-16 because Qt would read a plain byte string as UTF-8 and garble ANSI
// characters above 127.
QString FromAnsi(const std::string& bytes) {
  std::u16string text = DecodeAnsi(bytes);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// A box without a Cancel button on Yes/No: neither Esc nor the close box
// may answer it, as on the platform.
class PlatformMessageBox : public QMessageBox {
 public:
  explicit PlatformMessageBox(bool escapeAnswers) : escapeAnswers_(escapeAnswers) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Only Esc is swallowed; other keys still reach Qt, so the keyboard can pick a button.
    if (!escapeAnswers_ && event->key() == Qt::Key_Escape) return;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!escapeAnswers_) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  bool escapeAnswers_;
};

int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT style) {
  const ButtonSet& set = ButtonsFor(style);
  PlatformMessageBox box(set.escapeAnswer != 0);
  box.setWindowTitle(FromAnsi(caption));
  box.setText(FromAnsi(text));
  // Without this Qt guesses the format, and text containing something like <b> could be drawn as
  // markup instead of literally.
  box.setTextFormat(Qt::PlainText);
  box.setIcon(IconFor(style));
  std::vector<std::pair<QAbstractButton*, int>> answers;
  for (const auto& [button, answer] : set.buttons) {
    QPushButton* pushButton = box.addButton(button);
    answers.emplace_back(pushButton, answer);
    if (answer == set.escapeAnswer) box.setEscapeButton(pushButton);
  }
  box.setDefaultButton(static_cast<QPushButton*>(answers.front().first));
  RunModalQtDialog(owner, &box);
  // clickedButton() is null when no button ended the box, which matches no entry and leads to the
  // fallback below: IDNO for Yes/No, IDCANCEL where there is a Cancel button.
  for (const auto& [button, answer] : answers)
    if (box.clickedButton() == button) return answer;
  // Closed without a button (the loop was ended by WM_QUIT): what Esc gives,
  // or the last button.
  return set.escapeAnswer ? set.escapeAnswer : answers.back().second;
}

struct MessageBoxHooks {
  MessageBoxHook box;
  MessageBeepHook beep;
};

MessageBoxHooks& Hooks() {
  static MessageBoxHooks hooks;
  return hooks;
}

const StateReset kReset{"message box hooks", ResetStage::WindowParts, [] { Hooks() = MessageBoxHooks{}; }};

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  // Null pointers are replaced before they reach std::string. An empty caption is not null and
  // stays empty.
  const MessageBoxCall call{owner, text ? text : "", caption ? caption : "Error", style, 0};
  // Captures the local call by reference, so a hook may run `show` only before MessageBox returns
  // and must not keep it.
  auto show = [&call] { return ShowBox(call.owner, call.text, call.caption, call.style); };
  // A copy: the hook may install another while it runs.
  const MessageBoxHook hook = Hooks().box;
  return hook ? hook(call, show) : show();
}

bool MessageBeep(UINT) {
  const MessageBeepHook hook = Hooks().beep;
  // Unlike the box hook, this one replaces nothing: the bell sounds after it as well.
  if (hook) hook();
  QApplication::beep();
  return true;
}

void SetMessageBoxHook(MessageBoxHook hook) { Hooks().box = std::move(hook); }

void SetMessageBeepHook(MessageBeepHook hook) { Hooks().beep = std::move(hook); }

void InstallMessageBoxSink() {
  SetMessageSink([](const MessageRequest& request) {
    return MessageBox(request.owner, request.text.c_str(), request.caption.c_str(), request.style);
  });
}

}  // namespace tessaly
