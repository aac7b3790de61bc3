// Naming the output file of a job on the port "FILE:" (the PDF and raster
// devices): the common Save dialog, starting beside the open form with the
// form's name and the device's usual extension.
#pragma once

namespace tessaly {

// The print layer's print-to-file procedure: true with the chosen path in
// `path` (at most `size` bytes with the NUL), false when the user cancels.
bool PrintToFileProc(const char* device, const char* extension, char* path, int size);

// Installs PrintToFileProc with the print layer.
void InstallPrintToFile();

}  // namespace tessaly
