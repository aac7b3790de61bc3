/*
 * Collects reset functions from StateReset constructors and runs them ordered by stage. Running
 * and listing both sort a fresh copy of the list, so the registrations remain for the next run.
 */
#include "platform/base/state_reset.h"

#include <algorithm>
#include <cassert>

namespace tessaly {
namespace {

struct Registration {
  const char* name;
  ResetStage stage;
  ResetFunction reset;
};

// A function-local static is constructed by the time a namespace-scope StateReset adds to it,
// whichever source file initializes first.
std::vector<Registration>& Registrations() {
  static std::vector<Registration> registrations;
  return registrations;
}

// Stable by stage, so the order within a stage is the registration order.
std::vector<Registration> InRunOrder() {
  std::vector<Registration> ordered = Registrations();
  // Compares enumerator order: Windows (0) runs before Gdi (3), even when registered later.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Registration& a, const Registration& b) { return a.stage < b.stage; });
  return ordered;
}

}  // namespace

StateReset::StateReset(const char* name, ResetStage stage, ResetFunction reset) {
  assert(name && reset);
  Registrations().push_back(Registration{name, stage, reset});
}

void ResetRegisteredStates() {
  for (const Registration& registration : InRunOrder()) registration.reset();
}

std::vector<std::string> RegisteredStateResets() {
  std::vector<std::string> names;
  for (const Registration& registration : InRunOrder()) names.emplace_back(registration.name);
  return names;
}

}  // namespace tessaly
