/*
 * Leaves the work to the state registry and keeps no list itself.
 */
#include "tests/platform/support/process_reset.h"

#include "platform/base/state_reset.h"

namespace tessaly {

void ResetProcessState() { ResetRegisteredStates(); }

}  // namespace tessaly
