// Every subsystem's process-wide state back to what a fresh process has: the
// one reset of each named state struct, in an order that frees windows before
// the objects they use. For tests and benchmarks that run the program more
// than once in one process; the program itself never calls it.
#pragma once

namespace tessaly {

void ResetProcessState();

}  // namespace tessaly
