/*
 * Checks the order in which sent, posted, input, paint, timer and quit messages reach a window.
 * The tests make a top-level window and pump away its start-up messages, and those that read the
 * record clear seen so that only their own traffic counts. A hook runs inside the window
 * procedure: returning true answers the message with the result it stored, returning false lets
 * normal handling go on. Outcomes are read from seen after Pump, or straight from GetMessage and
 * PeekMessage where a test must control each retrieval.
 */
#include "platform/window/message_queue.h"

#include "platform/window/paint.h"
#include "platform/window/input.h"
#include "platform/window/timer.h"
#include "tests/platform/support/qt_input.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kSent = WM_USER + 3;
constexpr UINT kPostedFromHandler = WM_USER + 4;

using MessageQueueTest = WindowTest;

TEST_F(MessageQueueTest, SendCallsTheProcedureAtOncePostWaitsForTheLoop) {
  HWND w = MakeTopLevel();
  Pump();
  seen.clear();
  hook = [](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m != kSent) return false;
    *r = wp * 2;
    return true;
  };
  // The hook stores 21 * 2 as the result, and getting 42 back shows that the procedure ran before
  // SendMessage returned.
  EXPECT_EQ(SendMessage(w, kSent, 21, 0), 42);
  ASSERT_TRUE(PostMessage(w, kFirst, 7, 0x12345678));
  EXPECT_EQ(MessagesSeen({kSent, kFirst}), (std::vector<UINT>{kSent}));
  Pump();
  auto posted = SeenOf({kFirst});
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 7);
  EXPECT_EQ(posted[0].lParam, 0x12345678);
}

TEST_F(MessageQueueTest, MessagesPostedWhileHandlingComeAfterWhatWasSentMeanwhile) {
  HWND w = MakeTopLevel();
  Pump();
  seen.clear();
  hook = [w](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == kFirst) {
      // Posted before the send, yet handled last: kSent runs nested inside the SendMessage call,
      // while this one queues behind kSecond, which was already waiting.
      PostMessage(w, kPostedFromHandler, 0, 0);
      SendMessage(w, kSent, 0, 0);
    }
    return false;
  };
  PostMessage(w, kFirst, 0, 0);
  PostMessage(w, kSecond, 0, 0);
  Pump();
  EXPECT_EQ(MessagesSeen({kFirst, kSecond, kSent, kPostedFromHandler}),
            (std::vector<UINT>{kFirst, kSent, kSecond, kPostedFromHandler}));
}

TEST_F(MessageQueueTest, PaintAndTimerComeOnlyWhenNothingElseWaits) {
  HWND w = MakeTopLevel();
  Pump();
  seen.clear();
  // Timer and paint are asked for before the two posts, so plain first-come order would fail the
  // check below.
  SetTimer(w, 5, 0, nullptr);
  InvalidateRect(w, nullptr, false);
  PostMessage(w, kFirst, 0, 0);
  PostMessage(w, kSecond, 0, 0);
  MSG msg;
  std::vector<UINT> order;
  // Stops after the four expected messages, since a further call could block or return another
  // tick. Each message must be dispatched: until WM_PAINT is handled the window stays invalid, and
  // the paint would come again ahead of the timer.
  for (int i = 0; i < 4 && GetMessage(&msg, HWND{}, 0, 0); ++i) {
    order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  KillTimer(w, 5);
  EXPECT_EQ(order, (std::vector<UINT>{kFirst, kSecond, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueueTest, PaintIsNotQueuedTwiceAndStopsOnceValidated) {
  HWND w = MakeTopLevel();
  Pump();
  seen.clear();
  InvalidateRect(w, nullptr, false);
  RECT part{0, 0, 10, 10};
  // This area is already invalid, so it merges into the pending update and adds no second
  // WM_PAINT.
  InvalidateRect(w, &part, false);
  Pump();
  EXPECT_EQ(MessagesSeen({WM_PAINT}).size(), 1u);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, PeekHonoursRangeWindowAndNoRemove) {
  HWND a = MakeTopLevel();
  HWND b = MakeTopLevel();
  Pump();
  PostMessage(a, kFirst, 1, 0);
  PostMessage(b, kSecond, 2, 0);
  PostMessage(a, WM_COMMAND, 3, 0);
  MSG msg;
  // The range skips the two older posts, and PM_NOREMOVE leaves WM_COMMAND queued so that the
  // later peek can find it again.
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 3);
  // The window filter passes over kFirst, which is older but belongs to a.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kSecond);
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3);
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kFirst);
  EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  HWND w = MakeTopLevel();
  Pump();
  // Quit is requested first but held back until the posted message is taken; only then does
  // GetMessage return false, with the exit code 3 in wParam.
  PostQuitMessage(3);
  PostMessage(w, kFirst, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, kFirst);
  EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(MessageQueueTest, PostedMessagesAndCharactersComeBeforeFurtherInput) {
  HWND w = MakeTopLevel();
  Pump();
  SetFocus(w);
  seen.clear();
  hook = [w](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    // The press of B is already waiting when 'a' is handled, so this post has to overtake it.
    if (m == WM_CHAR && wp == 'a') PostMessage(w, kPostedFromHandler, 0, 0);
    return false;
  };
  PressKey(w, Qt::Key_A, "a");
  PressKey(w, Qt::Key_B, "b");
  Pump();
  auto got = SeenOf({WM_KEYDOWN, WM_CHAR, kPostedFromHandler});
  std::vector<std::pair<UINT, WPARAM>> order;
  for (const Seen& s : got) order.emplace_back(s.message, s.message == kPostedFromHandler ? 0 : s.wParam);
  EXPECT_EQ(order, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'},
                                                         {WM_CHAR, 'a'},
                                                         {kPostedFromHandler, 0},
                                                         {WM_KEYDOWN, 'B'},
                                                         {WM_CHAR, 'b'}}));
}

TEST_F(MessageQueueTest, TranslateMakesCharactersOfKeysTheProgramSends) {
  HWND w = MakeTopLevel();
  Pump();
  seen.clear();
  // The characters come from the key codes alone: 'A' gives a lower-case 'a', VK_RETURN gives
  // '\r', and VK_LEFT gives none.
  PostMessage(w, WM_KEYDOWN, 'A', 1);
  PostMessage(w, WM_KEYDOWN, VK_RETURN, 1);
  PostMessage(w, WM_KEYDOWN, VK_LEFT, 1);
  Pump();
  std::vector<WPARAM> chars;
  for (const Seen& s : SeenOf({WM_CHAR})) chars.push_back(s.wParam);
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', '\r'}));
}

TEST_F(MessageQueueTest, MessagesOfADestroyedWindowAreDropped) {
  HWND w = MakeTopLevel();
  Pump();
  PostMessage(w, kFirst, 0, 0);
  DestroyWindow(w);
  seen.clear();
  Pump();
  EXPECT_TRUE(SeenOf({kFirst}).empty());
  // The handle is stale by now: posting reports failure, and sending returns 0.
  EXPECT_FALSE(PostMessage(w, kFirst, 0, 0));
  EXPECT_EQ(SendMessage(w, kFirst, 0, 0), 0);
}

}  // namespace
}  // namespace tessaly::test
