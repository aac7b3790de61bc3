#include "platform/window/timer.h"

#include <QElapsedTimer>

#include <functional>

#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

using TimerTest = WindowTest;

int callbackCalls = 0;
void CountingCallback(HWND, UINT message, UINT id, uint32_t) {
  if (message == WM_TIMER && id != 0) ++callbackCalls;
}

// Runs the loop until `done` answers true or about `ms` milliseconds have
// passed; answers whether `done` came true.
bool RunUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  MSG msg;
  while (!done()) {
    if (clock.elapsed() >= ms) return false;
    if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return true;
}

// Runs the loop for about `ms` milliseconds.
void RunFor(int ms) {
  RunUntil([] { return false; }, ms);
}

// Waiting for ticks is driven by the ticks; this limit only makes a timer
// that never fires fail the test instead of hanging it.
constexpr int kTickFallbackMs = 10000;

TEST_F(TimerTest, FiresRepeatedlyWithItsIdAndStopsWhenKilled) {
  HWND w = MakeTopLevel();
  QElapsedTimer clock;
  clock.start();
  ASSERT_EQ(SetTimer(w, 22, 20, nullptr), 22);
  ASSERT_TRUE(RunUntil([this] { return SeenOf({WM_TIMER}).size() >= 3; }, kTickFallbackMs));
  // Three ticks of a 20 ms timer take at least two of its periods, however
  // late a loaded machine lets them come.
  EXPECT_GE(clock.elapsed(), 40);
  for (const Seen& t : SeenOf({WM_TIMER})) EXPECT_EQ(t.wParam, 22);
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
  EXPECT_TRUE(RunUntil([] { return callbackCalls >= 2; }, kTickFallbackMs));
  KillTimer(w, 3);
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
