/*
 * Runs the program's message loop on top of Qt's event loop. GetMessage, PeekMessage and
 * WaitMessage let Qt deliver its events first, then ask Take for the next message. Posted and
 * input messages share one queue, while quit, paint and timer messages are made on demand from
 * other state. The last message removed is remembered with its Qt event, so that TranslateMessage
 * and DispatchMessage can find that event again from a plain MSG.
 */
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "platform/base/code_page.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// A filter window also accepts messages for its descendants.
bool ForWindow(HWND target, HWND filter) {
  return IsNull(filter) || target == filter || IsChild(filter, target);
}

bool IsMouseMessage(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }
bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

void SetDown(uint8_t vk, bool down) {
  auto& keys = Win().keys;
  keys[vk] = static_cast<uint8_t>(down ? (keys[vk] | 0x80) : (keys[vk] & ~0x80));
}

// What the program has seen of keys and buttons, as GetKeyState reports it.
// A key message sets its own key by its transition; Shift, Ctrl and Alt
// otherwise follow what Qt reported with the event.
void NoteInputState(const QueuedMessage& taken) {
  const MSG& msg = taken.msg;
  auto& keys = Win().keys;
  uint8_t ownKey = 0;
  // Character messages are left out because their wParam holds a character byte, not a virtual
  // key.
  if (IsKeyMessage(msg.message) && msg.message != WM_CHAR && msg.message != WM_SYSCHAR) {
    uint8_t vk = static_cast<uint8_t>(msg.wParam);
    bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool wasDown = (keys[vk] & 0x80) != 0;
    // Only a change from up to down flips the toggle bit, so auto-repeat leaves it alone: from
    // 0x00 a press gives 0x81, repeats keep 0x81, release gives 0x01, and the next press gives
    // 0x80.
    if (down && !wasDown) keys[vk] ^= 0x01;
    SetDown(vk, down);
    ownKey = vk;
  } else if (IsMouseMessage(msg.message)) {
    SetDown(VK_LBUTTON, (msg.wParam & MK_LBUTTON) != 0);
    SetDown(VK_RBUTTON, (msg.wParam & MK_RBUTTON) != 0);
    SetDown(VK_MBUTTON, (msg.wParam & MK_MBUTTON) != 0);
    SetDown(VK_SHIFT, (msg.wParam & MK_SHIFT) != 0);
    SetDown(VK_CONTROL, (msg.wParam & MK_CONTROL) != 0);
  }
  const ModifierKeys& mods = taken.modifiers;
  if (!mods.known) return;
  // The message's own key is skipped so that the reported modifiers cannot undo the transition
  // just recorded.
  if (ownKey != VK_SHIFT) SetDown(VK_SHIFT, mods.shift);
  if (ownKey != VK_CONTROL) SetDown(VK_CONTROL, mods.control);
  if (ownKey != VK_MENU) SetDown(VK_MENU, mods.alt);
}

// Set when a queued or timer message is removed; peeking without removal leaves it unchanged.
QueuedMessage& LastTaken() {
  static QueuedMessage last;
  return last;
}

// Guards against pairing a Qt event with an MSG the program built or altered itself.
bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam &&
         a.lParam == b.lParam && a.time == b.time;
}

MSG Made(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  GetCursorPos(&msg.pt);
  return msg;
}

bool TakeQueued(MSG* out, HWND hwnd, UINT first, UINT last, bool remove, bool input) {
  auto& queue = Win().queue;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->input != input || !InRange(it->msg.message, first, last) || !ForWindow(it->msg.hwnd, hwnd)) {
      continue;
    }
    *out = it->msg;
    if (!remove) return true;
    // Moved out before the erase invalidates the iterator. The WM_SETCURSOR send below can run
    // program code that changes the queue, so only this local copy is used from here on.
    QueuedMessage taken = std::move(*it);
    queue.erase(it);
    LastTaken() = taken;
    NoteInputState(taken);
    if (IsMouseMessage(taken.msg.message) && IsNull(GetCapture()) && IsWindow(taken.msg.hwnd)) {
      SendMessage(taken.msg.hwnd, WM_SETCURSOR, static_cast<WPARAM>(taken.msg.hwnd),
                  MAKELPARAM(static_cast<uint16_t>(HTCLIENT), taken.msg.message));
    }
    return true;
  }
  return false;
}

// There is nothing to remove: the message is produced anew for as long as the window's update
// region is not empty. Among several such windows the earliest created comes first.
bool TakePaint(MSG* out, HWND hwnd, UINT first, UINT last) {
  if (!InRange(WM_PAINT, first, last)) return false;
  for (HWND h : Win().creationOrder) {
    WindowRecord* rec = Rec(h);
    if (rec == nullptr || rec->isWidgetClass() || rec->update.isEmpty() || !ForWindow(h, hwnd) ||
        !IsWindowVisible(h)) {
      continue;
    }
    *out = Made(h, WM_PAINT, 0, 0);
    return true;
  }
  return false;
}

bool TakeTimer(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  if (!InRange(WM_TIMER, first, last)) return false;
  qint64 now = GetTickCount();
  for (TimerRecord& t : Win().timers) {
    if (t.due > now || !ForWindow(t.hwnd, hwnd)) continue;
    *out = Made(t.hwnd, WM_TIMER, static_cast<WPARAM>(t.id), 0);
    if (remove) {
      // Counted from now, not from the missed due time, so late ticks merge: with an elapse of 100
      // and due at 1000, a message taken at 1250 sets the next for 1350.
      t.due = now + t.elapse;
      LastTaken() = QueuedMessage{*out, nullptr, nullptr, false, {}};
    }
    return true;
  }
  return false;
}

// The order is the priority: posted, input, quit, paint, timer. Quit therefore waits until no
// queued message matches the filter.
bool Take(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  FlushDeletedWidgets();
  if (TakeQueued(out, hwnd, first, last, remove, false)) return true;
  if (TakeQueued(out, hwnd, first, last, remove, true)) return true;
  WindowSystem& w = Win();
  if (w.quitPosted && InRange(WM_QUIT, first, last)) {
    *out = Made(HWND{}, WM_QUIT, static_cast<WPARAM>(w.quitCode), 0);
    if (remove) w.quitPosted = false;
    return true;
  }
  if (TakePaint(out, hwnd, first, last)) return true;
  return TakeTimer(out, hwnd, first, last, remove);
}

// Wakes the Qt wait when the next timer falls due.
QTimer& WakeTimer() {
  static QTimer* timer = [] {
    auto* t = new QTimer;
    t->setSingleShot(true);
    return t;
  }();
  return *timer;
}

}  // namespace

// Blocks until Qt has something to process, but no longer than the earliest timer: with timers due
// at 5000 and 5300 and the time at 4900, the wake timer is set to 100 ms. An overdue timer gives
// 0.
void WaitForQtEvents() {
  qint64 next = -1;
  for (const TimerRecord& t : Win().timers) next = next < 0 ? t.due : std::min(next, t.due);
  if (next >= 0) WakeTimer().start(static_cast<int>(std::max<qint64>(0, next - GetTickCount())));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  WakeTimer().stop();
}

uint32_t GetTickCount() { return static_cast<uint32_t>(Clock().elapsed()); }
uint32_t GetMessageTime() { return Win().lastMessageTime; }

void PostInputMessage(const MSG& msg, std::shared_ptr<QEvent> event, QWidget* target,
                      const ModifierKeys& modifiers) {
  auto& queue = Win().queue;
  // As on Windows, a move still waiting is replaced by the newer one of the
  // same window and buttons, so a slow handler never lags behind the pointer.
  if (msg.message == WM_MOUSEMOVE) {
    // Only the newest input entry may be replaced. A button press between two moves keeps both, so
    // the order of input is preserved.
    auto last = std::find_if(queue.rbegin(), queue.rend(), [](const QueuedMessage& q) { return q.input; });
    if (last != queue.rend() && last->msg.message == WM_MOUSEMOVE && last->msg.hwnd == msg.hwnd &&
        last->msg.wParam == msg.wParam) {
      *last = QueuedMessage{msg, std::move(event), target, true, modifiers};
      return;
    }
  }
  queue.push_back(QueuedMessage{msg, std::move(event), target, true, modifiers});
}

// Calls the window procedure directly, bypassing the queue; a window that no longer exists answers
// 0.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || rec->proc == nullptr) return 0;
  return rec->proc(hwnd, message, wParam, lParam);
}

// A null window is accepted and queued; a handle without a record is refused.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsNull(hwnd) && Rec(hwnd) == nullptr) return false;
  Win().queue.push_back(QueuedMessage{Made(hwnd, message, wParam, lParam), nullptr, nullptr, false, {}});
  return true;
}

// Kept as a flag rather than a queue entry, so a second call merely replaces the exit code.
void PostQuitMessage(int exitCode) {
  Win().quitPosted = true;
  Win().quitCode = exitCode;
}

bool GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  MSG local;
  MSG* out = msg != nullptr ? msg : &local;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (!Take(out, hwnd, first, last, true)) WaitForQtEvents();
  Win().lastMessageTime = out->time;
  return out->message != WM_QUIT;
}

bool PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  MSG local;
  MSG* out = msg != nullptr ? msg : &local;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  bool found = Take(out, hwnd, first, last, (flags & PM_REMOVE) != 0);
  if (found && (flags & PM_REMOVE) != 0) Win().lastMessageTime = out->time;
  return found;
}

// The probe removes nothing, so the message is still there for the next GetMessage or PeekMessage.
void WaitMessage() {
  MSG probe;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (!Take(&probe, HWND{}, 0, 0, false)) WaitForQtEvents();
}

bool TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return false;
  QueuedMessage& last = LastTaken();
  bool refused = false;
  // The Qt event gives the text actually typed, whatever the layout; the virtual key is the
  // fallback when the MSG is not the last one taken.
  std::string bytes = SameMessage(last.msg, *msg) && last.qtEvent != nullptr
                          ? KeyTextOf(*last.qtEvent, &refused)
                          : KeyTextOfVirtualKey(msg->wParam);
  if (refused) MessageBeep(0);
  if (bytes.empty()) return false;
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Posted like any message, so they come before the input still queued; a
  // double-byte character's lead byte first.
  for (char byte : bytes) {
    MSG c = *msg;
    c.message = charMessage;
    c.wParam = static_cast<uint8_t>(byte);
    Win().queue.push_back(QueuedMessage{c, last.qtEvent, last.qtTarget, false, {}});
  }
  return true;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER) {
    for (const TimerRecord& t : Win().timers) {
      if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.callback != nullptr) {
        // Nothing touches the timer record after the call, since the callback may change the timer
        // list.
        TIMERPROC callback = t.callback;
        callback(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
      }
    }
  }
  if (Rec(msg->hwnd) == nullptr) return 0;
  QueuedMessage& last = LastTaken();
  // The frame is filled before the send, because a nested message loop in the procedure can
  // overwrite LastTaken. Frames form a stack, so each nested dispatch pops its own.
  DispatchFrame frame{*msg, nullptr, nullptr};
  if (SameMessage(last.msg, *msg)) {
    frame.qtEvent = last.qtEvent;
    frame.qtTarget = last.qtTarget;
  }
  Win().dispatching.push_back(frame);
  LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  Win().dispatching.pop_back();
  return result;
}

// Drops posted and input messages alike, but only for this exact window, not for its children.
void ForgetQueuedFor(HWND hwnd) {
  auto& queue = Win().queue;
  queue.erase(std::remove_if(queue.begin(), queue.end(),
                             [hwnd](const QueuedMessage& q) { return q.msg.hwnd == hwnd; }),
              queue.end());
}

void ResetQueue() {
  Win().queue.clear();
  Win().quitPosted = false;
  Win().quitCode = 0;
  Win().dispatching.clear();
  // Lives outside the Win() state, so it needs its own reset.
  LastTaken() = QueuedMessage{};
}

}  // namespace tessaly
