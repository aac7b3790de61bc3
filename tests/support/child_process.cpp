/*
 * Forks children whose deaths the living parent can examine; waiting reaps them, and `_exit` keeps
 * a child from running the exit handlers and flushing the buffers inherited from its parent.
 */
#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly::testing {

int DeadPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return int(child);
}

int RunInChild(const std::function<void()>& work) {
  pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

void KillAtStep::probe(int reached) {
  if (reached == step) ::raise(SIGKILL);
}

}  // namespace tessaly::testing
