// Faxing: the program's default fax device (WIN.INI [Tessaly] "FaxDriver"
// and "Port", chosen in the Fax Setup dialog 523) and the Fax command, which
// prints the page, form and text, on that device with the printing code.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Command 113: the device list, dialog 523, and the list freed again.
void FaxSetupCommand();

// Command 112: asks for a default fax first when there is none; then prints
// the page on it at the device's own resolution, its corner at the
// device's printing offset. `formView` is repainted first when visible.
void FaxCommand(HWND formView);

int FAXSETUPDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tessaly
