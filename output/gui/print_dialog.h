// The Print dialog (511): what to print, and where the page image goes on
// the paper, by typed margins, one of four positioning choices, or by
// dragging the picture of the page over the picture of the paper. It edits
// CurrentPrintSettings(); Cancel keeps what was changed while it was open.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Runs dialog 511 modally over `owner`: 1 after OK (the offsets then
// multiples of 8), 0 after Cancel, -1 when it cannot be made.
int RunPrintDialog(HWND owner);

int PRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tessaly
