#include "cli/commands.h"

namespace tessaly::cli {

// Each command's entry point, defined in its command_*.cpp.

const std::vector<Command>& Commands() {
  static const std::vector<Command> table = {
  };
  return table;
}

}  // namespace tessaly::cli
