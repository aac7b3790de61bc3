// Running the tessaly-cli binary from the cli tests.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::clitest {

struct CliResult {
  int status = -1;     // exit status
  std::string errors;  // what it printed on stderr
  std::string output;  // what it printed on stdout
};

// Runs tessaly-cli with `args` (each quoted for the shell), stderr and
// stdout captured through files in `scratch`.
CliResult RunCli(const std::vector<std::string>& args, const std::string& scratch);

// Runs tessaly-cli with `args` as they are (no shell), its files limited to
// `fileSizeLimit` bytes (RLIMIT_FSIZE; negative = no limit). `status` is the
// exit status, or 128 + the signal that ended it.
CliResult RunCliDirect(const std::vector<std::string>& args, const std::string& scratch,
                       int64_t fileSizeLimit = -1);

// Starts tessaly-cli with `args` (no shell, output to /dev/null) and returns
// its pid at once; the caller waits for it.
pid_t StartCli(const std::vector<std::string>& args);

}  // namespace tessaly::clitest
