/*
 * Hands each posted command to the installed sink, or appends it to a list when there is none.
 * Sink and list share one static state, so ResetCommandPosting drops both by assigning a fresh
 * one, and the reset registered below does the same.
 */
#include "platform/base/posted_commands.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

struct CommandPostState {
  CommandPostSink sink;
  std::vector<uint16_t> recorded;
};

CommandPostState& state() {
  static CommandPostState instance;
  return instance;
}

}  // namespace

void PostMainCommand(uint16_t command) {
  auto& s = state();
  if (s.sink)
    s.sink(command);
  else
    s.recorded.push_back(command);
}

void SetCommandPostSink(CommandPostSink sink) { state().sink = std::move(sink); }

const std::vector<uint16_t>& RecordedMainCommands() { return state().recorded; }

void ResetRecordedMainCommands() { state().recorded.clear(); }

void ResetCommandPosting() { state() = CommandPostState{}; }

namespace {

const StateReset kReset{"posted main-window commands", ResetStage::Services, ResetCommandPosting};

}  // namespace

}  // namespace tessaly
