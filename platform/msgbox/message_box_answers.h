// Test support for message boxes: queued answers and the record of calls.
//
// A test queues the answers of the next message boxes in order
// (QueueMessageBoxAnswer(IDNO)); each MessageBox takes the oldest one instead
// of showing a box. With the queue empty a real box is shown. Every call,
// answered from the queue or not, is appended to MessageBoxes().calls, and
// every MessageBeep counts in MessageBoxes().beeps.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

struct MessageBoxCall {
  HWND owner{};
  std::string text;     // bytes as given
  std::string caption;  // bytes as shown ("Error" for none)
  UINT style = 0;
  int answer = 0;       // what the call returned
};

struct MessageBoxState {
  std::deque<int> answers;            // queued by tests, oldest first
  std::vector<MessageBoxCall> calls;  // every MessageBox call, oldest first
  int beeps = 0;                      // MessageBeep calls
};

MessageBoxState& MessageBoxes();
void ResetMessageBoxes();

void QueueMessageBoxAnswer(int answer);

}  // namespace tessaly
