/*
 * Passes the start, progress and end of long operations to one installed sink, and filters out
 * repeated percentages. The sink and the last percentage are shared by all operations.
 */
#include "platform/base/long_operation.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

struct LongOperationState {
  LongOperationSink* sink = nullptr;
  int lastPercent = -1;  // the last value shown stays across operations
};

LongOperationState& state() {
  static LongOperationState instance;
  return instance;
}

}  // namespace

void BeginLongOperation(uint16_t textId) {
  if (state().sink) state().sink->begin(textId);
}

void ShowProgress(int percent) {
  auto& s = state();
  // If one operation ends at 100, a 100 shown first by the next is dropped, while a 0 passes.
  if (percent == s.lastPercent) return;
  s.lastPercent = percent;
  if (s.sink) s.sink->progress(percent);
}

void EndLongOperation() {
  if (state().sink) state().sink->end();
}

LongOperationSink* SetLongOperationSink(LongOperationSink* sink) {
  auto* previous = state().sink;
  // Setting -1 lets a new sink receive its first percentage, even 0.
  state() = LongOperationState{sink, -1};
  return previous;
}

namespace {

const StateReset kReset{"long-operation sink", ResetStage::Services, [] { SetLongOperationSink(nullptr); }};

}  // namespace

}  // namespace tessaly
