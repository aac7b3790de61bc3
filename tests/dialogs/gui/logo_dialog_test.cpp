/*
 * Runs the start-up logo with its real dialog procedure and checks where it appears, how it is
 * painted and what closes it. As with the About box, a queued action works on the open dialog, and
 * the queued result comes back if nothing closed it, while a logo that closes returns 0. Messages
 * are sent directly to try single cases, and real Qt input is used to check the way from the
 * desktop. The later tests deal with focus: losing it to a usable window or to another application
 * closes the logo, but a disabled owner receiving it does not.
 */
#include "dialogs/gui/logo_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include "document/process_globals.h"
#include "platform/base/resource_registry.h"
#include "platform/dialog/dialog.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"
#include "platform/window/window_state.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/gui/program_dialog_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {
namespace {

// Has to differ from 0, the result of a logo that has closed.
constexpr int kUnanswered = 5;

class LogoDialogTest : public ProgramDialogTest {
 protected:
  // The action runs while DialogBox is inside its loop, so it has to be queued beforehand.
  int Run(std::function<void(HWND)> act) {
    QueueDialogAnswer(IDD_LOGO, kUnanswered, std::move(act));
    return DialogBox(1, IDD_LOGO, owner_, &LOGOPROC);
  }
};

TEST_F(LogoDialogTest, PictureInAGreyFrameCentredOnTheScreen) {
  // The logo is centred by these sizes, which must be set before it opens. Here its left edge
  // comes to 342 and its top to 254.
  Process().displayWidth = 1024;
  Process().displayHeight = 768;
  const std::string path = ScratchPath("logo_dialog.png");
  int result = Run([&](HWND dlg) {
    RECT r;
    GetWindowRect(dlg, &r);
    EXPECT_EQ(r.left, (1024 - 340) / 2);
    EXPECT_EQ(r.top, (768 - 260) / 2);
    EXPECT_EQ(r.right - r.left, 340);
    EXPECT_EQ(r.bottom - r.top, 260);
    // The logo holds all input while it is up, and the focus is on the dialog window itself, so
    // that a key press reaches its procedure.
    EXPECT_EQ(GetSysModalWindow(), dlg);
    EXPECT_EQ(GetFocus(), dlg);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    UpdateWindow(dlg);
    EXPECT_TRUE(SaveWindowImage(dlg, path));
  });
  EXPECT_EQ(result, kUnanswered);  // nothing closed it: it has no timer of its own
  // Also when the queued answer ends the dialog, the system modal state has to be given up, or the
  // other windows would stay without input.
  EXPECT_TRUE(IsNull(GetSysModalWindow()));

  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  // The window image includes the one-pixel border; the client starts at (1, 1).
  const int client = shot.width() == 340 ? 1 : 0;
  // The darker grey is found one pixel inside the client area, and the light grey field starts
  // kLogoInset pixels in from the left and the top.
  EXPECT_EQ(shot.pixel(client + 1, client + 1), qRgb(128, 128, 128));
  EXPECT_EQ(shot.pixel(client + kLogoInset, client + kLogoInset), qRgb(192, 192, 192));
  // Between the light grey field's edge and the picture.
  EXPECT_EQ(shot.pixel(client + kLogoInset + 1, client + 130), qRgb(192, 192, 192));
}

// One message sent to an open logo and whether it must close it. The name becomes part of the
// test's name, so it may hold letters and digits but no spaces.
struct ClosingCase {
  const char* name;
  UINT message;
  LPARAM lParam;
  bool closes;
};

class LogoClosingTest : public LogoDialogTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(LogoClosingTest, FirstClickKeyOrFocusLossEndsIt) {
  const ClosingCase& c = GetParam();
  bool ownerFocused = false;
  int result = Run([&](HWND dlg) {
    SendMessage(dlg, c.message, 0, c.lParam);
    // Read inside the action, right after the message: closing has to hand the focus to the owner
    // at once, before DialogBox returns.
    ownerFocused = GetFocus() == owner_;
  });
  EXPECT_EQ(result, c.closes ? 0 : kUnanswered);
  EXPECT_EQ(ownerFocused, c.closes);
}

// WM_SETCURSOR carries the hit test code in the low word of lParam and the mouse message that
// caused it in the high word. A press reported this way closes the logo, while a move reported the
// same way does not. FocusLost has 0 as its wParam, so no window is named as the one receiving the
// focus.
INSTANTIATE_TEST_SUITE_P(
    Messages, LogoClosingTest,
    ::testing::Values(ClosingCase{"LeftButton", WM_LBUTTONDOWN, MAKELPARAM(5, 5), true},
                      ClosingCase{"RightButton", WM_RBUTTONDOWN, MAKELPARAM(5, 5), true},
                      ClosingCase{"Key", WM_KEYDOWN, 1, true},
                      ClosingCase{"Command", WM_COMMAND, 0, true},
                      ClosingCase{"FocusLost", WM_KILLFOCUS, 0, true},
                      ClosingCase{"CursorForLeftPress", WM_SETCURSOR,
                                  MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), true},
                      ClosingCase{"CursorForRightPress", WM_SETCURSOR,
                                  MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN), true},
                      ClosingCase{"CursorForAMove", WM_SETCURSOR,
                                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), false},
                      ClosingCase{"MouseMove", WM_MOUSEMOVE, MAKELPARAM(5, 5), false},
                      ClosingCase{"ButtonUp", WM_LBUTTONUP, MAKELPARAM(5, 5), false}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

// Here the input goes in through Qt, and Pump then delivers the messages it left waiting. This
// covers the translation that the directly sent messages above skip.
TEST_F(LogoDialogTest, RealClickAndKeyClose) {
  EXPECT_EQ(Run([&](HWND dlg) {
              PressMouse(dlg, 100, 100);
              Pump(dlg);
            }),
            0);
  EXPECT_EQ(Run([&](HWND dlg) {
              PressKey(dlg, Qt::Key_A, "a");
              Pump(dlg);
            }),
            0);
  EXPECT_EQ(GetFocus(), owner_);
}

TEST_F(LogoDialogTest, SecondClosingMessageDoesNothing) {
  // Starts at -1 so that an action that did not run cannot pass for a count.
  int ownerFocusAfterFirst = -1;
  int result = Run([&](HWND dlg) {
    SendMessage(dlg, WM_LBUTTONDOWN, 0, 0);
    // The count is taken between the messages. It must be 1 here and still 1 at the end, so the
    // later key and focus loss do not set the owner's focus a second time.
    ownerFocusAfterFirst = ownerFocusCount_;
    SendMessage(dlg, WM_KEYDOWN, 1, 0);
    SendMessage(dlg, WM_KILLFOCUS, 0, 0);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ownerFocusAfterFirst, 1);
  EXPECT_EQ(ownerFocusCount_, 1);
}

TEST_F(LogoDialogTest, ClosesEvenWithoutItsPicture) {
  // This drops everything the fixture registered. The templates have to come back because
  // DialogBox needs one to build the window.
  ResetResources();
  RegisterProgramDialogs();  // the templates but no artwork
  int result = Run([&](HWND dlg) { SendMessage(dlg, WM_LBUTTONDOWN, 0, 0); });
  EXPECT_EQ(result, 0);
}

TEST_F(LogoDialogTest, RunnerShowsTheLogoUntilAClick) {
  bool modal = false;
  QueueDialogAnswer(IDD_LOGO, kUnanswered, [&](HWND dlg) {
    modal = GetSysModalWindow() == dlg;
    PressMouse(dlg, 10, 10);
    Pump(dlg);
  });
  // The runner gives no result to compare, so the test goes by the state seen during the run and
  // the focus afterwards.
  RunLogoDialog(owner_);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(UnansweredDialogs().empty());
  EXPECT_EQ(GetFocus(), owner_);
  EXPECT_TRUE(IsNull(GetSysModalWindow()));
}

// Start-up shows the main window and runs the logo at once: the desktop's
// activation of the (disabled) main window arrives inside the logo's loop.
TEST_F(LogoDialogTest, LateActivationOfTheDisabledOwnerDoesNotCloseIt) {
  HWND mainWindow = CreateWindow("DialogTestOwner", "main", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 HWND{}, HMENU{}, 1, nullptr);
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  // Nothing is pumped between this call and DialogBox, on purpose: the activation has to be still
  // waiting when the logo's loop starts. A Pump here would settle it early and the test would show
  // nothing.
  SetFocus(mainWindow);
  HWND logo{};
  QueueDialogAnswer(IDD_LOGO, kUnanswered, [&](HWND dlg) { logo = dlg; });
  EXPECT_EQ(DialogBox(1, IDD_LOGO, mainWindow, &LOGOPROC), kUnanswered);

  // A focus move to a window that can take input is a loss of focus.
  HWND other = CreateWindow("DialogTestOwner", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                            100, 100, HWND{}, HMENU{}, 1, nullptr);
  // The wParam of WM_KILLFOCUS names the window receiving the focus. This one is enabled, unlike
  // the owner above, so the logo closes with 0.
  EXPECT_EQ(Run([&](HWND dlg) { SendMessage(dlg, WM_KILLFOCUS, WPARAM(other), 0); }), 0);
}

// Switching to another application takes the focus from the logo: it
// closes. The application coming back to the front does not close it.
TEST_F(LogoDialogTest, SwitchingToAnotherApplicationClosesIt) {
  // Puts the application in front first, so that the deactivation below is a real change.
  NotifyAppActivation(true);
  QWindow* ownerWindow = WidgetOf(owner_)->window()->windowHandle();
  QWindow* focusBefore = nullptr;
  EXPECT_EQ(Run([&](HWND dlg) {
              // Lets the logo's window come up and take the focus before focusBefore is read.
              Pump(dlg);
              focusBefore = QGuiApplication::focusWindow();
              NotifyAppActivation(false);
              Pump(dlg);
            }),
            0);
  // Gives a delayed activation of the owner the chance to happen, so that the check below would
  // catch it.
  Pump(owner_);
  // Its owner does not take the front back from the other application.
  EXPECT_NE(focusBefore, ownerWindow);
  EXPECT_NE(QGuiApplication::focusWindow(), ownerWindow);
  EXPECT_EQ(Run([&](HWND dlg) {
              NotifyAppActivation(true);
              Pump(dlg);
            }),
            kUnanswered);
}

TEST_F(LogoDialogTest, FocusTakenByTheDisabledOwnerComesBack) {
  bool focusedAgain = false;
  int result = Run([&](HWND dlg) {
    SetFocus(owner_);  // disabled by the loop, as the desktop's activation does it
    // The focus comes back while messages are being handled, so it is looked at after the pump and
    // not right after SetFocus.
    Pump(dlg);
    focusedAgain = GetFocus() == dlg;
  });
  EXPECT_EQ(result, kUnanswered);
  EXPECT_TRUE(focusedAgain);
}

}  // namespace
}  // namespace tessaly::test
