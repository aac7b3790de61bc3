// Running the tessaly-cli binary from the cli tests.
#pragma once

#include <string>
#include <vector>

namespace tessaly::clitest {

struct CliResult {
  int status = -1;     // exit status
  std::string errors;  // what it printed on stderr
};

// Runs tessaly-cli with `args` (each quoted for the shell), stderr captured
// through a file in `scratch`.
CliResult RunCli(const std::vector<std::string>& args, const std::string& scratch);

}  // namespace tessaly::clitest
