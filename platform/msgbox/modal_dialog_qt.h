// Running a plain Qt dialog (no window handle of ours) as a modal dialog of
// the platform: message boxes, file and font dialogs. For platform code only.
#pragma once

#include "platform/base/handles.h"

class QDialog;

namespace tessaly {

// Shows `dialog`, which must have no Qt parent, centred over `owner`'s
// top-level window (the desktop's centre when there is none), and runs
// RunModalLoop over `owner` until the dialog finishes. Returns the dialog's
// result (QDialog::Accepted/Rejected or the value given to done()). When
// WM_QUIT ends the loop first the dialog is closed and the result is
// QDialog::Rejected. The caller keeps ownership of the dialog.
int RunModalQtDialog(HWND owner, QDialog* dialog);

}  // namespace tessaly
