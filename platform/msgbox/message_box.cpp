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
#include "platform/msgbox/message_box_answers.h"
#include "platform/msgbox/modal_dialog_qt.h"

namespace tessaly {
namespace {

struct ButtonSet {
  UINT type;
  std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;  // in order, first = default
  int escapeAnswer;                                                  // 0: Esc does nothing
};

const ButtonSet kButtonSets[] = {
    {MB_OK, {{QMessageBox::Ok, IDOK}}, IDOK},
    {MB_OKCANCEL, {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL},
    {MB_YESNOCANCEL, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL},
    {MB_YESNO, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}, 0},
};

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
  for (const auto& [button, answer] : answers)
    if (box.clickedButton() == button) return answer;
  // Closed without a button (the loop was ended by WM_QUIT): what Esc gives,
  // or the last button.
  return set.escapeAnswer ? set.escapeAnswer : answers.back().second;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  MessageBoxCall call{owner, text ? text : "", caption ? caption : "Error", style, 0};
  MessageBoxState& state = MessageBoxes();
  if (!state.answers.empty()) {
    call.answer = state.answers.front();
    state.answers.pop_front();
  } else {
    call.answer = ShowBox(owner, call.text, call.caption, style);
  }
  MessageBoxes().calls.push_back(call);
  return call.answer;
}

bool MessageBeep(UINT) {
  ++MessageBoxes().beeps;
  QApplication::beep();
  return true;
}

void InstallMessageBoxSink() {
  SetMessageSink([](const MessageRequest& request) {
    return MessageBox(request.owner, request.text.c_str(), request.caption.c_str(), request.style);
  });
}

}  // namespace tessaly
