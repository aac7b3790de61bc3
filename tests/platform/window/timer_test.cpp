#include "platform/window/timer.h"

#include <QElapsedTimer>

#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

using TimerTest = WindowTest;

int callbackCalls = 0;
void CountingCallback(HWND, UINT message, UINT id, uint32_t) {
  if (message == WM_TIMER && id != 0) ++callbackCalls;
}

// Runs the loop for about `ms` milliseconds.
void RunFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  MSG msg;
  while (clock.elapsed() < ms) {
    // A posted marker keeps GetMessage from waiting past the end.
    if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

TEST_F(TimerTest, FiresRepeatedlyWithItsIdAndStopsWhenKilled) {
  HWND w = MakeTopLevel();
  ASSERT_EQ(SetTimer(w, 22, 20, nullptr), 22);
  RunFor(130);
  auto ticks = SeenOf({WM_TIMER});
  EXPECT_GE(ticks.size(), 3u);
  EXPECT_LE(ticks.size(), 7u);
  for (const Seen& t : ticks) EXPECT_EQ(t.wParam, 22);
  EXPECT_TRUE(KillTimer(w, 22));
  seen.clear();
  RunFor(60);
  EXPECT_TRUE(SeenOf({WM_TIMER}).empty());
  EXPECT_FALSE(KillTimer(w, 22));
}

TEST_F(TimerTest, GetMessageWaitsForTheNextTimer) {
  HWND w = MakeTopLevel();
  RunFor(5);
  SetTimer(w, 1, 40, nullptr);
  QElapsedTimer clock;
  clock.start();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_GE(clock.elapsed(), 35);
}

TEST_F(TimerTest, CallbackTimerCallsTheCallbackNotTheProcedure) {
  HWND w = MakeTopLevel();
  callbackCalls = 0;
  SetTimer(w, 3, 10, &CountingCallback);
  RunFor(60);
  KillTimer(w, 3);
  EXPECT_GE(callbackCalls, 2);
  EXPECT_TRUE(SeenOf({WM_TIMER}).empty());
}

TEST_F(TimerTest, TimersDieWithTheirWindow) {
  HWND w = MakeTopLevel();
  SetTimer(w, 4, 5, nullptr);
  DestroyWindow(w);
  RunFor(30);
  EXPECT_TRUE(SeenOf({WM_TIMER}).empty());
  EXPECT_FALSE(KillTimer(w, 4));
}

}  // namespace
}  // namespace tessaly::test
