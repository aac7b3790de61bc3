/*
 * Keeps one flag under a mutex: a signal sets it, wakes the waiting thread and runs the installed
 * waker, and a wait consumes it, so several signals before a wait count as one.
 */
#include "platform/scan/source_events.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

struct EventSignal {
  std::mutex lock;
  std::condition_variable woken;
  bool signalled = false;
  std::function<void()> waker;
};

EventSignal& Signal() {
  static EventSignal signal;
  return signal;
}

const StateReset kReset{"scanner event waker", ResetStage::Services, [] { SetSourceEventWaker({}); }};

}  // namespace

void SignalSourceEvent() {
  EventSignal& signal = Signal();
  std::function<void()> waker;
  {
    std::lock_guard<std::mutex> guard(signal.lock);
    signal.signalled = true;
    // Copied so it can run after the lock is released: the mutex is not recursive, and a waker
    // that called back into these functions would deadlock.
    waker = signal.waker;
  }
  signal.woken.notify_all();
  if (waker) waker();
}

bool WaitForSourceEvent(int timeoutMs) {
  EventSignal& signal = Signal();
  std::unique_lock<std::mutex> guard(signal.lock);
  // A signal sent before the wait ends it at once.
  const bool signalled =
      signal.woken.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return signal.signalled; });
  signal.signalled = false;
  return signalled;
}

void SetSourceEventWaker(std::function<void()> waker) {
  EventSignal& signal = Signal();
  std::lock_guard<std::mutex> guard(signal.lock);
  signal.waker = std::move(waker);
}

}  // namespace tessaly
