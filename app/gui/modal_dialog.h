// Running a dialog from its template number: every dialog of the program is
// started this way.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/resource_key.h"
#include "platform/dialog/dialog.h"

namespace tessaly {

// Makes the procedure instance, runs DialogBox over `owner` and frees the
// instance; the dialog's result (-1 when it could not be made).
int RunModalDialog(HWND owner, HINSTANCE instance, const ResourceKey& templ, DLGPROC procedure);

}  // namespace tessaly
