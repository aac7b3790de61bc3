// Child processes for tests of what survives a process that dies: saves
// killed at a chosen instant, temporaries of writers that are gone.
#pragma once

#include <functional>

namespace tessaly::testing {

// A pid that names no process: a child that has exited and been reaped.
int DeadPid();

// Runs `work` in a forked child, which then exits with status 0; returns
// the child's wait status (WIFSIGNALED when `work` killed it).
int RunInChild(const std::function<void()>& work);

// For SetReplacementProbe in a child: the process kills itself with SIGKILL
// when step `KillAtStep::step` is reached.
struct KillAtStep {
  static inline int step = 0;
  static void probe(int reached);
};

}  // namespace tessaly::testing
