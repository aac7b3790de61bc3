// Every process-wide state back to what a fresh process has, for tests and
// benchmarks that run the program more than once in one process: the resets
// every state registered (platform/base/state_reset.h), stage by stage.
#pragma once

namespace tessaly {

void ResetProcessState();

}  // namespace tessaly
