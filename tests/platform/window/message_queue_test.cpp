#include "platform/window/message_queue.h"

#include "platform/window/paint.h"
#include "platform/window/timer.h"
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
  SetTimer(w, 5, 0, nullptr);
  InvalidateRect(w, nullptr, false);
  PostMessage(w, kFirst, 0, 0);
  PostMessage(w, kSecond, 0, 0);
  MSG msg;
  std::vector<UINT> order;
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
  ASSERT_TRUE(PeekMessage(&msg, HWND{}, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 3);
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
  PostQuitMessage(3);
  PostMessage(w, kFirst, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, kFirst);
  EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(MessageQueueTest, TranslatedCharacterIsTheNextMessage) {
  HWND w = MakeTopLevel();
  Pump();
  seen.clear();
  PostMessage(w, WM_KEYDOWN, 'A', 1);
  PostMessage(w, kFirst, 0, 0);
  Pump();
  auto got = SeenOf({WM_KEYDOWN, WM_CHAR, kFirst});
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].message, WM_CHAR);
  EXPECT_EQ(got[1].wParam, 'a');
  EXPECT_EQ(got[2].message, kFirst);
}

TEST_F(MessageQueueTest, MessagesOfADestroyedWindowAreDropped) {
  HWND w = MakeTopLevel();
  Pump();
  PostMessage(w, kFirst, 0, 0);
  DestroyWindow(w);
  seen.clear();
  Pump();
  EXPECT_TRUE(SeenOf({kFirst}).empty());
  EXPECT_FALSE(PostMessage(w, kFirst, 0, 0));
  EXPECT_EQ(SendMessage(w, kFirst, 0, 0), 0);
}

}  // namespace
}  // namespace tessaly::test
