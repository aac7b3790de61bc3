// tessaly-cli: inspect, convert and examine forms and page images headless.
#include <cstdio>
#include <cstring>

#include "cli/commands.h"
#include "cli/terminal_progress.h"
#include "platform/base/file_io.h"
#include "resources/string_table.h"

namespace {

int PrintUsage(FILE* out) {
  std::fprintf(out, "usage: tessaly-cli COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& command : tessaly::cli::Commands()) std::fprintf(out, "  %s\n", command.usage);
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  tessaly::IgnoreFileSizeSignal();
  if (argc < 2) return PrintUsage(stderr);
  if (!std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help")) return PrintUsage(stdout);
  tessaly::RegisterProgramStrings();
  tessaly::cli::InstallTerminalProgress();
  for (const auto& command : tessaly::cli::Commands())
    if (!std::strcmp(argv[1], command.name)) return command.run(tessaly::cli::Args(argv + 2, argv + argc));
  std::fprintf(stderr, "tessaly-cli: unknown command '%s'\n", argv[1]);
  return PrintUsage(stderr);
}
