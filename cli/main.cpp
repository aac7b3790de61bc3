// tessaly-cli: inspect, convert and examine forms and page images headless.
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/commands.h"
#include "cli/scan/scan_command.h"
#include "cli/terminal_progress.h"
#include "platform/base/file_io.h"
#include "resources/string_table.h"
#if TESSALY_CLI_PRINT
#include "cli/print/print_command.h"
#include "platform/window/application.h"
#endif

namespace {

// The core commands, scan, and print where the program's printing code is
// built.
std::vector<tessaly::cli::Command> AllCommands() {
  std::vector<tessaly::cli::Command> commands = tessaly::cli::Commands();
  commands.push_back(tessaly::cli::ScanCommandEntry());
#if TESSALY_CLI_PRINT
  commands.push_back(tessaly::cli::PrintCommandEntry());
#endif
  return commands;
}

int PrintUsage(FILE* out) {
  std::fprintf(out, "usage: tessaly-cli COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& command : AllCommands()) std::fprintf(out, "  %s\n", command.usage);
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  tessaly::IgnoreFileSizeSignal();
  if (argc < 2) return PrintUsage(stderr);
  if (!std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help")) return PrintUsage(stdout);
  tessaly::RegisterProgramStrings();
  tessaly::cli::InstallTerminalProgress();
  for (const auto& command : AllCommands()) {
    if (std::strcmp(argv[1], command.name)) continue;
    const int status = command.run(tessaly::cli::Args(argv + 2, argv + argc));
#if TESSALY_CLI_PRINT
    tessaly::StopWindowSystem();  // the application object print may have made goes before the exit handlers
#endif
    return status;
  }
  std::fprintf(stderr, "tessaly-cli: unknown command '%s'\n", argv[1]);
  return PrintUsage(stderr);
}
