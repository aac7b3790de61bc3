/*
 * Answers each message box from a queue, or shows the real one when the queue is empty, and counts
 * beeps. Both hooks write to one shared state, which tests fill beforehand and read afterwards.
 */
#include "tests/platform/support/message_box_answers.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

int Answer(const MessageBoxCall& call, const std::function<int()>& show) {
  MessageBoxCall recorded = call;
  MessageBoxState& state = MessageBoxes();
  if (!state.answers.empty()) {
    recorded.answer = state.answers.front();
    state.answers.pop_front();
  } else {
    recorded.answer = show();
  }
  // Added only once the answer is known, so a box opened while a real one is showing is recorded
  // before it.
  MessageBoxes().calls.push_back(recorded);
  return recorded.answer;
}

void InstallHooks() {
  SetMessageBoxHook(Answer);
  SetMessageBeepHook([] { ++MessageBoxes().beeps; });
}

[[maybe_unused]] const bool kInstalled = (InstallHooks(), true);
const StateReset kReset{"message box answers", ResetStage::Drivers, ResetMessageBoxes};

}  // namespace

MessageBoxState& MessageBoxes() {
  static MessageBoxState state;
  return state;
}

void ResetMessageBoxes() {
  MessageBoxes() = MessageBoxState{};
  InstallHooks();
}

void QueueMessageBoxAnswer(int answer) { MessageBoxes().answers.push_back(answer); }

}  // namespace tessaly
