// tessaly-cli print: a form printed headless with the program's own
// printing code, into a PDF, a PNG, or onto a printer queue, optionally once
// per row of a CSV file.
#pragma once

#include "cli/commands.h"

namespace tessaly::cli {

// The command's table entry.
Command PrintCommandEntry();

int RunPrint(const Args& args);

}  // namespace tessaly::cli
