// tessaly-cli scan: one page from a scanner through the program's own source
// manager and transfer, the source enabled without its dialog; no window
// system is needed.
#pragma once

#include "cli/commands.h"

namespace tessaly::cli {

// The command's table entry.
Command ScanCommandEntry();

int RunScan(const Args& args);

}  // namespace tessaly::cli
