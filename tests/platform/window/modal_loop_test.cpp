/*
 * Checks RunModalLoop, which handles messages until the caller's condition turns true and keeps
 * the owner window disabled meanwhile. It returns 0 when the condition ends it and -1 when a quit
 * does. Loops nest because a hook, itself running inside a dispatch, starts the next one; the hook
 * must first post the message that leads to the end, since it gets no further until the loop
 * returns. The conditions are plain flags, set from a hook, from onIdle or from a Qt signal.
 */
#include "platform/window/modal_loop.h"

#include <QDialog>
#include <QTimer>

#include "platform/window/paint.h"
#include "tests/platform/support/qt_input.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

constexpr UINT kOpenOuter = WM_USER + 10;
constexpr UINT kOpenInner = WM_USER + 11;
constexpr UINT kCloseInner = WM_USER + 12;
constexpr UINT kCloseOuter = WM_USER + 13;

class ModalLoopTest : public WindowTest {
 protected:
  // The handlers log their steps here, so the nesting can be checked as one sequence.
  std::vector<std::string> events;
  // The two loops poll these flags; each close handler sets one while the matching loop is
  // dispatching it.
  bool innerDone = false;
  bool outerDone = false;
};

TEST_F(ModalLoopTest, NestedLoopsReturnInOrderAndReenableTheirOwners) {
  HWND main = MakeTopLevel();
  HWND dialog = MakeTopLevel();
  Pump();
  hook = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    switch (m) {
      case kOpenOuter:
        events.push_back("outer begins");
        // Queued before the loop starts, because the loop itself has to fetch it.
        PostMessage(dialog, kOpenInner, 0, 0);
        EXPECT_EQ(RunModalLoop(main, [&] { return outerDone; }), 0);
        events.push_back("outer ends");
        return true;
      case kOpenInner:
        events.push_back("inner begins");
        EXPECT_FALSE(IsWindowEnabled(main));
        PostMessage(dialog, kCloseInner, 0, 0);
        EXPECT_EQ(RunModalLoop(dialog, [&] { return innerDone; }), 0);
        events.push_back("inner ends");
        EXPECT_TRUE(IsWindowEnabled(dialog));
        // The inner loop gives back only its own owner. The outer loop is still running, so main
        // stays disabled.
        EXPECT_FALSE(IsWindowEnabled(main));
        // This handler was dispatched by the outer loop, which fetches the post once the handler
        // returns.
        PostMessage(main, kCloseOuter, 0, 0);
        return true;
      case kCloseInner:
        events.push_back("close inner");
        // Both loops are on the stack here. The depth falls to 1 when the inner one returns and to
        // 0 after the outer one.
        EXPECT_EQ(ModalLoopDepth(), 2);
        innerDone = true;
        return true;
      case kCloseOuter:
        events.push_back("close outer");
        EXPECT_EQ(ModalLoopDepth(), 1);
        outerDone = true;
        return true;
      default:
        return false;
    }
  };
  PostMessage(main, kOpenOuter, 0, 0);
  Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"outer begins", "inner begins", "close inner",
                                              "inner ends", "close outer", "outer ends"}));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(ModalLoopDepth(), 0);
}

TEST_F(ModalLoopTest, QuitEndsEveryLoopAndReachesTheOuterLoop) {
  HWND main = MakeTopLevel();
  Pump();
  // Starts at 1, which the loop returns neither for a normal end nor for a quit, so -1 can only
  // come from a loop that ran.
  int innerResult = 1;
  int outerResult = 1;
  hook = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == kOpenOuter) {
      PostMessage(main, kOpenInner, 0, 0);
      // The condition is never true, so nothing but the quit can end this loop. A null owner is
      // allowed.
      outerResult = RunModalLoop(HWND{}, [] { return false; });
      return true;
    }
    if (m == kOpenInner) {
      PostQuitMessage(4);
      innerResult = RunModalLoop(main, [] { return false; });
      return true;
    }
    return false;
  };
  PostMessage(main, kOpenOuter, 0, 0);
  MSG msg;
  // This stands for the program's main loop. A single dispatch runs both nested loops to their
  // end, and the quit must still be there for the next GetMessage, with its code 4.
  ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
  DispatchMessage(&msg);
  EXPECT_EQ(innerResult, -1);
  EXPECT_EQ(outerResult, -1);
  EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.wParam, 4);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(ModalLoopTest, OwnerIsDeafWhileOtherWindowsAndPaintingGoOn) {
  HWND main = MakeTopLevel();
  HWND dialog = MakeTopLevel();
  Pump();
  seen.clear();
  bool done = false;
  int idles = 0;
  ModalLoopOptions options;
  options.onIdle = [&] {
    // The test plays the user: clicks on both windows, then closes.
    ++idles;
    // Both presses are made while main is disabled, so only the one on dialog may arrive.
    // Invalidating main shows that a disabled window still paints.
    if (idles == 1) {
      PressMouse(main, 5, 5);
      PressMouse(dialog, 5, 5);
      InvalidateRect(main, nullptr, true);
    } else {
      done = true;
      PostMessage(dialog, WM_NULL, 0, 0);
    }
  };
  // Returning true claims the message and keeps it from being dispatched.
  options.preTranslate = [&](MSG& msg) { return msg.message == WM_NULL; };
  EXPECT_EQ(RunModalLoop(main, [&] { return done; }, options), 0);
  auto clicks = SeenOf({WM_LBUTTONDOWN});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].hwnd, dialog);
  auto paints = SeenOf({WM_PAINT});
  ASSERT_FALSE(paints.empty());
  EXPECT_EQ(paints[0].hwnd, main);
  EXPECT_TRUE(SeenOf({WM_NULL}).empty());  // consumed by preTranslate
  EXPECT_TRUE(IsWindowEnabled(main));
}

// A plain Qt dialog ends from inside Qt's event processing (here a Qt timer
// plays the user's click); nothing of ours is posted, yet the loop must end.
TEST_F(ModalLoopTest, QtOnlyDialogEndsTheLoopWithoutAPostedMessage) {
  HWND main = MakeTopLevel();
  Pump();
  QDialog dialog;
  bool finished = false;
  QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
  // Unlike exec(), show() returns at once, so RunModalLoop is what drives Qt's events and the
  // timers below.
  dialog.show();
  QTimer::singleShot(20, &dialog, &QDialog::accept);
  // Should the loop miss the end, this wakes it much later so the test fails
  // instead of hanging.
  bool rescued = false;
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [&rescued] {
    rescued = true;
    // With no target window this merely wakes the loop, which then tests its condition again.
    PostMessage(HWND{}, WM_NULL, 0, 0);
  });
  rescue.start(5000);
  EXPECT_EQ(RunModalLoop(main, [&finished] { return finished; }), 0);
  rescue.stop();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(rescued);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(ModalLoopTest, ThreadMessagesReachPreTranslateAndAreNotDispatched) {
  HWND main = MakeTopLevel();
  Pump();
  seen.clear();
  PostMessage(HWND{}, WM_USER + 5, 7, 0);
  std::vector<MSG> offered;
  ModalLoopOptions options;
  options.preTranslate = [&offered](MSG& msg) {
    // Copied, because the reference is only good during the call. Returning false leaves the
    // message to the loop, which has no window to give it to.
    offered.push_back(msg);
    return false;
  };
  bool done = false;
  // Idle comes once the queue is empty, so the thread message has been offered before the loop
  // ends.
  options.onIdle = [&done] { done = true; };
  EXPECT_EQ(RunModalLoop(main, [&done] { return done; }, options), 0);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_TRUE(IsNull(offered[0].hwnd));
  EXPECT_EQ(offered[0].message, WM_USER + 5u);
  EXPECT_EQ(offered[0].wParam, 7);
  EXPECT_TRUE(SeenOf({WM_USER + 5}).empty());  // no window procedure got it
}

TEST_F(ModalLoopTest, AnOwnerAlreadyDisabledStaysDisabled) {
  HWND main = MakeTopLevel();
  EnableWindow(main, false);
  // Disabling a window shuts out user input, not posted messages, so this still arrives and ends
  // the loop.
  PostMessage(main, WM_USER, 0, 0);
  bool done = false;
  hook = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_USER) done = true;
    return false;
  };
  RunModalLoop(main, [&] { return done; });
  EXPECT_FALSE(IsWindowEnabled(main));
}

}  // namespace
}  // namespace tessaly::test
