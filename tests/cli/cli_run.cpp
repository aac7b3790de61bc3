/*
 * Runs the command-line program for the tests in three ways: through the shell with both outputs
 * captured, by fork and exec with an optional file-size limit, or in the background. The two
 * direct ways share one child routine, which redirects the output and replaces the process.
 * Captured text passes through files in the scratch folder, which are deleted once read.
 */
#include "tests/cli/cli_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/image_fixtures.h"

namespace tessaly::clitest {
namespace {

// In a forked child: stdout and stderr redirected, then tessaly-cli.
[[noreturn]] void ExecCli(const std::vector<std::string>& args, const std::string& errors) {
  int out = ::open("/dev/null", O_WRONLY);
  // Without a path for the errors, both streams share the /dev/null descriptor.
  int err = errors.empty() ? out : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(out, 1);
  ::dup2(err, 2);
  std::vector<char*> argv;
  std::string program = TESSALY_CLI_PATH;
  argv.push_back(program.data());
  // execv wants writable char pointers, so the arguments are copied; the copies must not change
  // once argv points into them.
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const std::string& scratch) {
  std::ostringstream command;
  command << "'" << TESSALY_CLI_PATH << "'";
  // The single quotes protect blanks and most shell characters, but an argument must not contain a
  // single quote itself.
  for (const auto& arg : args) command << " '" << arg << "'";
  // The names are appended without a separator, so `scratch` has to end in a slash.
  std::string errors = scratch + "stderr.txt", output = scratch + "stdout.txt";
  command << " 2> '" << errors << "' > '" << output << "'";
  CliResult result;
  result.status = imagetest::Shell(command.str());
  for (auto [file, text] : {std::pair{&errors, &result.errors}, std::pair{&output, &result.output}}) {
    std::ifstream in(*file);
    text->assign(std::istreambuf_iterator<char>(in), {});
    std::remove(file->c_str());
  }
  return result;
}

CliResult RunCliDirect(const std::vector<std::string>& args, const std::string& scratch, int64_t fileSizeLimit) {
  const std::string errors = scratch + "stderr.txt";
  pid_t child = ::fork();
  if (child == 0) {
    // Set in the child only, so the test process keeps its own limits; the limit survives the
    // exec. It covers the stderr file as well.
    if (fileSizeLimit >= 0) {
      rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ExecCli(args, errors);
  }
  int raw = 0;
  ::waitpid(child, &raw, 0);
  CliResult result;
  // A normal exit with 1 gives 1, while death by signal 9 gives 137.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  std::ifstream in(errors);
  result.errors.assign(std::istreambuf_iterator<char>(in), {});
  in.close();
  std::remove(errors.c_str());
  return result;
}

pid_t StartCli(const std::vector<std::string>& args) {
  pid_t child = ::fork();
  if (child == 0) ExecCli(args, "");
  return child;
}

}  // namespace tessaly::clitest
