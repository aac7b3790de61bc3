// The File menu's printer and fax commands as the shell runs them: the
// reference device is released around Printer Setup and Print and made
// again afterwards; a printer that cannot be reopened closes the program.
#pragma once

namespace tessaly {

void PrinterSetupCommand();  // 105
void PrintMenuCommand();     // 106
void FaxMenuCommand();       // 112
void FaxSetupMenuCommand();  // 113

}  // namespace tessaly
