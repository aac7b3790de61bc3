/*
 * Holds the one shared message box record, created on first use; queued answers join at the back.
 */
#include "platform/msgbox/message_box_answers.h"

namespace tessaly {

MessageBoxState& MessageBoxes() {
  static MessageBoxState state;
  return state;
}

void ResetMessageBoxes() { MessageBoxes() = MessageBoxState{}; }

void QueueMessageBoxAnswer(int answer) { MessageBoxes().answers.push_back(answer); }

}  // namespace tessaly
