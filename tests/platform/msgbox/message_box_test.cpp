/*
 * Checks MessageBox in two ways: with answers queued beforehand, and with a QMessageBox that is
 * shown and then pressed by the test. Since MessageBox blocks until it has an answer, the second
 * way sets up a callback before the call, which acts once the box is up. AnswerByClicking goes
 * further and posts a message to the owner window, whose procedure presses the button; this proves
 * that the queue runs under the box and that the owner is disabled meanwhile. Calls and beeps are
 * also checked through the record in MessageBoxes(), which is reset around each test.
 */
#include "platform/msgbox/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <ostream>
#include <QApplication>
#include <QKeyEvent>

#include "platform/base/show_message.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/modal_loop.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/modal_answer.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly {
namespace {

// The owner's procedure presses the box's button when our posted message
// reaches it: the box can only end if our queue runs while it is up.
QPointer<QMessageBox> boxToAnswer;
// Only read while boxToAnswer is set, and both are set together, so SetUp does not need to reset
// it.
QMessageBox::StandardButton buttonToPress = QMessageBox::NoButton;
bool ownerDisabledWhenAnswered = false;

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 5) {
    // Noted before the click, because the click ends the box and the owner is enabled again
    // afterwards.
    ownerDisabledWhenAnswered = !IsWindowEnabled(hwnd);
    // The QPointer turns null when the box is destroyed, so a late message finds nothing to press.
    if (boxToAnswer) boxToAnswer->button(buttonToPress)->click();
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApp();
    ResetWindowSystem();
    ResetMessageBoxes();
    boxToAnswer = nullptr;
    ownerDisabledWhenAnswered = false;
    WNDCLASS wc;
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "MsgBoxOwner";
    ASSERT_TRUE(RegisterClass(wc));
    owner_ = CreateWindow("MsgBoxOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND{},
                          HMENU{}, 0, nullptr);
    ASSERT_FALSE(IsNull(owner_));
  }
  void TearDown() override {
    // The sink is global; one installed by a test would otherwise stay in place for the tests that
    // follow.
    SetMessageSink(nullptr);
    ResetMessageBoxes();
    ResetWindowSystem();
  }

  // Shows a real box and has the owner's procedure press `press` from a
  // message posted while the box is up.
  int AnswerByClicking(UINT style, QMessageBox::StandardButton press) {
    // Only the fallback timer sets this to false, so it stays true when the posted message did the
    // job.
    bool answeredByQueue = true;
    QString shownText, shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QStringList buttons;
    // The locals can be captured by reference because MessageBox below does not return before the
    // box has ended.
    auto ran = test::WhenShown<QMessageBox>([&](QMessageBox* box) {
      shownText = box->text();
      shownTitle = box->windowTitle();
      shownIcon = box->icon();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      boxToAnswer = box;
      buttonToPress = press;
      // Posted and not sent: a sent message would call the procedure directly and prove nothing
      // about the queue.
      PostMessage(owner_, WM_USER + 5, 0, 0);
      // Should the queue stand still, end the box anyway so the test fails
      // instead of hanging.
      QTimer::singleShot(3000, box, [&answeredByQueue, box, press] {
        answeredByQueue = false;
        box->button(press)->click();
      });
    });
    int answer = MessageBox(owner_, "Save changed data ?", "Tessaly", style);
    // Without this a callback that never ran would go unnoticed.
    EXPECT_TRUE(*ran);
    EXPECT_TRUE(answeredByQueue) << "the queue must keep running under the box";
    EXPECT_TRUE(ownerDisabledWhenAnswered);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(shownText, "Save changed data ?");
    EXPECT_EQ(shownTitle, "Tessaly");
    lastIcon_ = shownIcon;
    lastButtons_ = buttons.size();
    return answer;
  }

  HWND owner_{};
  QMessageBox::Icon lastIcon_ = QMessageBox::NoIcon;
  qsizetype lastButtons_ = 0;
};

// A queued answer is used up by one call and returned without a box for anyone to press. Two
// answers and two calls leave the queue empty at the end.
TEST_F(MessageBoxTest, QueuedAnswersAreTakenInOrderAndEveryCallIsRecorded) {
  QueueMessageBoxAnswer(IDNO);
  QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(owner_, "first", "Tessaly", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(HWND{}, "second", nullptr, MB_OKCANCEL), IDCANCEL);
  const auto& calls = MessageBoxes().calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].owner, owner_);
  EXPECT_EQ(calls[0].text, "first");
  EXPECT_EQ(calls[0].caption, "Tessaly");
  EXPECT_EQ(calls[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(calls[0].answer, IDNO);
  // The second call passed a null caption, for which "Error" is recorded.
  EXPECT_EQ(calls[1].caption, "Error");
  EXPECT_TRUE(MessageBoxes().answers.empty());
}

struct ClickCase {
  UINT style;
  QMessageBox::StandardButton press;
  int expected;
  QMessageBox::Icon icon;
  qsizetype buttonCount;
};

// GoogleTest uses this to name a failing case; without it the struct would be printed as raw
// bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << "style " << c.style << " answer " << c.expected; }

class MessageBoxClickTest : public MessageBoxTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MessageBoxClickTest, RealBoxShowsTheButtonsAndIconAndAnswers) {
  const ClickCase& c = GetParam();
  EXPECT_EQ(AnswerByClicking(c.style, c.press), c.expected);
  EXPECT_EQ(lastIcon_, c.icon);
  EXPECT_EQ(lastButtons_, c.buttonCount);
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_EQ(MessageBoxes().calls[0].answer, c.expected);
}

// Each row gives style, button to press, expected answer, icon and number of buttons.
// MB_YESNOCANCEL alone has no icon bits, so it expects NoIcon with three buttons.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxClickTest,
    ::testing::Values(ClickCase{MB_OK | MB_ICONHAND, QMessageBox::Ok, IDOK, QMessageBox::Critical, 1},
                      ClickCase{MB_OKCANCEL | MB_ICONEXCLAMATION, QMessageBox::Cancel, IDCANCEL, QMessageBox::Warning, 2},
                      ClickCase{MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO, QMessageBox::Question, 2},
                      ClickCase{MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes, IDYES, QMessageBox::Question, 3},
                      ClickCase{MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL, QMessageBox::NoIcon, 3},
                      ClickCase{MB_OK | MB_ICONASTERISK, QMessageBox::Ok, IDOK, QMessageBox::Information, 1}));

struct EscapeCase {
  UINT style;
  int expected;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << "style " << c.style << " answer " << c.expected; }

class MessageBoxEscapeTest : public MessageBoxTest, public ::testing::WithParamInterface<EscapeCase> {};

// The key is sent to the box from the callback itself, so neither the owner's procedure nor the
// posted message takes part here.
TEST_P(MessageBoxEscapeTest, EscapeAnswersLikeThePlatform) {
  const EscapeCase& c = GetParam();
  auto ran = test::WhenShown<QMessageBox>([&](QMessageBox* box) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
    // Without this branch a box that ignores Esc would stay up and MessageBox would never return.
    if (box->isVisible()) {
      // Esc did nothing (Yes/No): the box is still up; answer it.
      box->button(QMessageBox::Yes)->click();
    }
  });
  EXPECT_EQ(MessageBox(owner_, "text", "caption", c.style), c.expected);
  EXPECT_TRUE(*ran);
}

// With a Cancel button Esc answers IDCANCEL, and with OK alone IDOK. The IDYES for MB_YESNO comes
// from the click in the callback and shows that Esc left the box open.
INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxEscapeTest,
                         ::testing::Values(EscapeCase{MB_OK, IDOK}, EscapeCase{MB_OKCANCEL, IDCANCEL},
                                           EscapeCase{MB_YESNOCANCEL, IDCANCEL}, EscapeCase{MB_YESNO, IDYES}));

TEST_F(MessageBoxTest, TheTextKeepsItsCodePageCharacters) {
  // 0xE9 is e-acute in code page 1252.
  auto ran = test::WhenShown<QMessageBox>([](QMessageBox* box) {
    // The one byte 0xE9 must come out as the character that UTF-8 writes as C3 A9; the line break
    // has to survive as well.
    EXPECT_EQ(box->text(), QString::fromUtf8("caf\xC3\xA9\nline two"));
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageBox(HWND{}, "caf\xE9\nline two", "Tessaly", MB_OK), IDOK);
  EXPECT_TRUE(*ran);
}

TEST_F(MessageBoxTest, TheSinkShowsShowMessageThroughMessageBox) {
  InstallMessageBoxSink();
  QueueMessageBoxAnswer(IDYES);
  // ShowMessage takes a message number, not a text. The queued IDYES has to come back through the
  // sink as its result.
  EXPECT_EQ(ShowMessage(owner_, 25, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  // Compared with the formatter's own output, so rewording message 25 does not break the test.
  EXPECT_EQ(MessageBoxes().calls[0].text, FormatMessageText(25, nullptr));
  EXPECT_EQ(MessageBoxes().calls[0].owner, owner_);
  EXPECT_EQ(MessageBoxes().calls[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
}

// The count rises by one per call whatever the style, so a plain beep and an exclamation make 2.
TEST_F(MessageBoxTest, BeepsAreCounted) {
  EXPECT_TRUE(MessageBeep(0));
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  EXPECT_EQ(MessageBoxes().beeps, 2);
}

}  // namespace
}  // namespace tessaly
