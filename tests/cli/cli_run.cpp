#include "tests/cli/cli_run.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/image_fixtures.h"

namespace tessaly::clitest {

CliResult RunCli(const std::vector<std::string>& args, const std::string& scratch) {
  std::ostringstream command;
  command << "'" << TESSALY_CLI_PATH << "'";
  for (const auto& arg : args) command << " '" << arg << "'";
  std::string errors = scratch + "stderr.txt";
  command << " 2> '" << errors << "' > /dev/null";
  CliResult result;
  result.status = imagetest::Shell(command.str());
  std::ifstream in(errors);
  result.errors.assign(std::istreambuf_iterator<char>(in), {});
  std::remove(errors.c_str());
  return result;
}

}  // namespace tessaly::clitest
