// Close, activation and session end as the desktop reports them.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include "platform/base/code_page.h"
#include "platform/window/input.h"
#include "platform/window/window_qt.h"
#include "tests/platform/support/qt_input.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

using SessionTest = WindowTest;

TEST_F(SessionTest, DesktopCloseBecomesAPostedCloseThatTheProcedureMayRefuse) {
  HWND w = MakeTopLevel();
  Pump();
  bool refuse = true;
  // Returning true keeps WM_CLOSE away from DefWindowProc, which would destroy the window.
  hook = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) { return m == WM_CLOSE && refuse; };
  // Closing the widget stands for the desktop's close button.
  WidgetOf(w)->close();
  EXPECT_TRUE(SeenOf({WM_CLOSE}).empty());  // queued
  Pump();
  EXPECT_EQ(SeenOf({WM_CLOSE}).size(), 1u);
  EXPECT_TRUE(IsWindow(w));
  EnableWindow(w, false);  // under a modal dialog the desktop cannot close it
  WidgetOf(w)->close();
  Pump();
  // Still the one from before: closing a disabled window posts nothing.
  EXPECT_EQ(SeenOf({WM_CLOSE}).size(), 1u);
  EnableWindow(w, true);
  refuse = false;
  WidgetOf(w)->close();
  Pump();
  EXPECT_FALSE(IsWindow(w));  // DefWindowProc destroyed it
}

// AnswerCloseQuery is a plain function and can capture nothing, so its answer and the window it
// was asked about live here. Each test that installs it resets both first.
HWND askedToClose{};
bool closeAllowed = false;
bool AnswerCloseQuery(HWND hwnd) {
  askedToClose = hwnd;
  return closeAllowed;
}

TEST_F(SessionTest, DesktopCloseIsFirstOfferedToTheCloseQuery) {
  HWND w = MakeTopLevel();
  Pump();
  askedToClose = HWND{};
  closeAllowed = false;
  SetCloseQueryHook(&AnswerCloseQuery);
  WidgetOf(w)->close();
  Pump();
  EXPECT_EQ(askedToClose, w);
  // A refused query stops the close before any WM_CLOSE is posted, so the window procedure never
  // hears of it.
  EXPECT_TRUE(SeenOf({WM_CLOSE}).empty());
  EXPECT_TRUE(IsWindow(w));
  closeAllowed = true;
  WidgetOf(w)->close();
  Pump();
  EXPECT_EQ(SeenOf({WM_CLOSE}).size(), 1u);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(SessionTest, TheProgramsOwnCloseIsNotOfferedToTheCloseQuery) {
  HWND w = MakeTopLevel();
  askedToClose = HWND{};
  closeAllowed = false;
  SetCloseQueryHook(&AnswerCloseQuery);
  // Sent rather than posted, so the window is gone when the call returns and no pump is needed.
  // The query would have refused, yet it is not asked.
  SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsNull(askedToClose));
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(SessionTest, EndSessionAsksEveryTopLevelWindowAndReportsTheAnswer) {
  HWND a = MakeTopLevel();
  HWND b = MakeTopLevel();
  // Present only to be left out: the counts of 2 below would be higher if children were asked.
  MakeChild(a, 0, 0, 10, 10, 1);
  bool bAgrees = false;
  hook = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    // Only b is answered here. Window a gets the default answer, which agrees, as the second run
    // shows.
    if (m != WM_QUERYENDSESSION || h != b) return false;
    *r = bAgrees ? 1 : 0;
    return true;
  };
  // One refusal makes the whole result false, and both windows are still told the outcome, with
  // wParam 0.
  EXPECT_FALSE(RunEndSession());
  auto ends = SeenOf({WM_ENDSESSION});
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].wParam, 0);
  seen.clear();
  bAgrees = true;
  EXPECT_TRUE(RunEndSession());
  EXPECT_EQ(SeenOf({WM_QUERYENDSESSION}).size(), 2u);  // children are not asked
  ends = SeenOf({WM_ENDSESSION});
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1].wParam, 1);
}

TEST_F(SessionTest, ApplicationActivationReachesTopLevelWindowsOncePerChange) {
  HWND w = MakeTopLevel();
  // Sets a known inactive state first, because only changes are reported. Of the three calls after
  // the clear, the repeated true adds nothing, leaving two messages.
  NotifyAppActivation(false);
  seen.clear();
  NotifyAppActivation(true);
  NotifyAppActivation(true);
  NotifyAppActivation(false);
  auto got = SeenOf({WM_ACTIVATEAPP});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, w);
  EXPECT_EQ(got[0].wParam, 1);
  EXPECT_EQ(got[1].wParam, 0);
}

TEST_F(SessionTest, DoubleByteCharacterBecomesTwoCharMessagesLeadFirst) {
  // Code page 932 is Shift-JIS, where this character is the byte pair 82 A0. It has to be in force
  // before the key is turned into characters.
  ASSERT_TRUE(SetAnsiCodePage(932));
  HWND w = MakeTopLevel();
  Pump();
  SetFocus(w);
  seen.clear();
  PressKey(w, Qt::Key_unknown, QString::fromUtf8("\xE3\x81\x82"));  // HIRAGANA A
  Pump();
  std::vector<WPARAM> bytes;
  for (const Seen& s : SeenOf({WM_CHAR})) bytes.push_back(s.wParam);
  SetAnsiCodePage(1252);
  EXPECT_EQ(bytes, (std::vector<WPARAM>{0x82, 0xA0}));
}

TEST_F(SessionTest, MenuBarTakesItsHeightFromTheClientArea) {
  HWND w = MakeTopLevel(300, 200);
  Pump();
  auto* bar = new QLabel("File  Edit");
  bar->setFixedHeight(22);
  seen.clear();
  SetMenuBarWidget(w, bar);
  RECT client;
  GetClientRect(w, &client);
  // The bar's 22 pixels come off the height, 200 - 22 = 178. WM_SIZE reports the same client size,
  // and the client origin moves down by 22.
  EXPECT_EQ(client, (RECT{0, 0, 300, 178}));
  auto sizes = SeenOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(300, 178));
  EXPECT_EQ(ClientOriginOf(w), QPoint(0, 22));
  SetMenuBarWidget(w, nullptr);
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, 200);
  // Detaching the bar did not delete it, so the test frees it.
  delete bar;
}

}  // namespace
}  // namespace tessaly::test
