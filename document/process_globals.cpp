#include "document/process_globals.h"

namespace tessaly {

ProcessGlobals& Process() {
  static ProcessGlobals instance;
  return instance;
}

void ResetProcessGlobals() { Process() = ProcessGlobals{}; }

}  // namespace tessaly
