/*
 * Decides for each DialogBox whether it runs as usual, is refused or gets a queued answer. Plan
 * makes that choice from the shared state, and the dialog code carries out the plan it returns.
 * Tests queue answers beforehand and can read afterwards what was left over or refused.
 */
#include "tests/platform/support/dialog_testing.h"

#include "platform/base/state_reset.h"
#include "platform/dialog/dialog.h"

namespace tessaly {
namespace {

struct Answer {
  ResourceKey templ;
  int result = 0;
  std::function<void(HWND)> act;
};

struct DialogAnswers {
  std::vector<Answer> answers;  // front first
  std::vector<ResourceKey> unanswered;
  bool required = false;
};

DialogAnswers& Answers() {
  static DialogAnswers state;
  return state;
}

DialogBoxPlan Plan(const ResourceKey& templ) {
  DialogAnswers& s = Answers();
  if (s.answers.empty()) {
    if (!s.required) return DialogBoxPlan{};
    s.unanswered.push_back(templ);
    return DialogBoxPlan{DialogBoxPlan::Kind::Refuse, -1, nullptr};
  }
  // A mismatch leaves the queue alone. With answers for A and B queued, a dialog B is refused and
  // A's answer still waits for A.
  if (!(s.answers.front().templ == templ)) {
    s.unanswered.push_back(templ);
    return DialogBoxPlan{DialogBoxPlan::Kind::Refuse, -1, nullptr};
  }
  // Taken off the queue before `act` can run, so a dialog opened from within `act` meets the next
  // answer, not this one again.
  Answer answer = std::move(s.answers.front());
  s.answers.erase(s.answers.begin());
  return DialogBoxPlan{DialogBoxPlan::Kind::Answer, answer.result, std::move(answer.act)};
}

void InstallHook() { SetDialogBoxHook(Plan); }

[[maybe_unused]] const bool kInstalled = (InstallHook(), true);
const StateReset kReset{"dialog answers", ResetStage::Drivers, ResetDialogAnswers};

}  // namespace

void QueueDialogAnswer(const ResourceKey& templ, int result, std::function<void(HWND)> act) {
  InstallHook();
  Answers().answers.push_back(Answer{templ, result, std::move(act)});
}

size_t PendingDialogAnswers() { return Answers().answers.size(); }

const std::vector<ResourceKey>& UnansweredDialogs() { return Answers().unanswered; }

void RequireDialogAnswers(bool required) {
  InstallHook();
  Answers().required = required;
}

void ResetDialogAnswers() {
  Answers() = DialogAnswers{};
  InstallHook();
}

}  // namespace tessaly
