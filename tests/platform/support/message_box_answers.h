// Test driver for message boxes: queued answers and the record of calls.
//
// A test queues the answers of the next message boxes in order
// (QueueMessageBoxAnswer(IDNO)); each MessageBox takes the oldest one instead
// of showing a box. With the queue empty a real box is shown. Every call,
// answered from the queue or not, is appended to MessageBoxes().calls, and
// every MessageBeep counts in MessageBoxes().beeps. The driver sits on the
// message box hooks of platform/msgbox/message_box.h from the start of a
// program that links it, and again after every reset.
#pragma once

#include <deque>
#include <vector>

#include "platform/msgbox/message_box.h"

namespace tessaly {

struct MessageBoxState {
  std::deque<int> answers;            // queued by tests, oldest first
  std::vector<MessageBoxCall> calls;  // every MessageBox call, oldest first
  int beeps = 0;                      // MessageBeep calls
};

MessageBoxState& MessageBoxes();
// Empties the queue and the record, and installs the hooks again.
void ResetMessageBoxes();

void QueueMessageBoxAnswer(int answer);

}  // namespace tessaly
