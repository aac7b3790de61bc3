// The commands of tessaly-cli. Each takes the arguments after its own name
// and returns the process exit status (0 success, 1 failure, 2 usage).
// Failures print the program's own message text on stderr and write nothing.
#pragma once

#include <string>
#include <vector>

namespace tessaly::cli {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;  // shown by `tessaly-cli help`
  int (*run)(const Args& args);
};

// The table main.cpp dispatches over, in the order `help` lists them.
const std::vector<Command>& Commands();

}  // namespace tessaly::cli
