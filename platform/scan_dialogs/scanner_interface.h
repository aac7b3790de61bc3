// Installs the scanner interface the program uses: the source manager
// module "TWAIN.DLL", its selection dialog, the SANE sources' own dialog, and
// the wake-up that brings a source's events to the message loop.
#pragma once

namespace tessaly {

// Once at start-up, after the application object exists. Again after
// ResetSourceManager / ResetModules (tests).
void InstallScannerInterface();

}  // namespace tessaly
