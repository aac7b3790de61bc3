// A long-operation sink that draws a progress bar on stderr, installed only
// when stderr is a terminal.
#pragma once

namespace tessaly::cli {

// Installs the bar when stderr is a terminal; otherwise does nothing.
void InstallTerminalProgress();

}  // namespace tessaly::cli
