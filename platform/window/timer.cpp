#include <algorithm>

#include "platform/window/message_queue.h"
#include "platform/window/timer.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC callback) {
  WindowSystem& w = Win();
  if (!IsNull(hwnd) && !IsWindow(hwnd)) return 0;
  if (IsNull(hwnd)) {
    // Thread timers get fresh ids; their messages carry no window, so they
    // need a callback to be seen.
    id = w.nextTimerId++;
    if (w.nextTimerId == 0) w.nextTimerId = 1;
  }
  qint64 due = static_cast<qint64>(GetTickCount()) + elapse;
  for (TimerRecord& t : w.timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.callback = callback;
      t.due = due;
      return std::max<UINT>(id, 1);  // a window timer numbered 0 still reports success
    }
  }
  w.timers.push_back(TimerRecord{hwnd, id, elapse, callback, due});
  return std::max<UINT>(id, 1);  // a window timer numbered 0 still reports success
}

bool KillTimer(HWND hwnd, UINT id) {
  auto& timers = Win().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const TimerRecord& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return false;
  timers.erase(it);
  return true;
}

void ForgetTimersOf(HWND hwnd) {
  auto& timers = Win().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [hwnd](const TimerRecord& t) { return t.hwnd == hwnd; }),
               timers.end());
}

void ResetTimers() {
  Win().timers.clear();
  Win().nextTimerId = 1;
}

}  // namespace tessaly
