// MessageBox and MessageBeep.
//
// MessageBox(owner, text, caption, style) shows `text` (bytes in the ANSI code
// page; "\n" breaks lines) under `caption` (nullptr = "Error", as on the
// platform) with the icon and buttons of `style` (MB_* of
// platform/base/message_box_codes.h): MB_OK, MB_OKCANCEL, MB_YESNO or
// MB_YESNOCANCEL (any other type shows OK), MB_ICONHAND/STOP,
// MB_ICONEXCLAMATION, MB_ICONQUESTION, MB_ICONASTERISK/INFORMATION or none.
// The first button is the default. Esc answers IDCANCEL when there is a
// Cancel button, IDOK for an OK-only box, and does nothing for Yes/No.
// It returns IDOK, IDCANCEL, IDYES or IDNO.
//
// The box is modal over `owner` (none: over nothing) through RunModalLoop:
// the owner is disabled meanwhile, while our message queue keeps running,
// so every window still paints and timers still fire. The box is placed
// centred over the owner's top-level window.
//
// When a test has queued an answer (message_box_answers.h) the box is not
// shown: the call is recorded and the answer returned. Every call is
// recorded either way.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/win_types.h"

namespace tessaly {

int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Sounds the desktop's bell; `type` (0, -1 or an MB_ICON* value) selects
// nothing else here. Counted for tests. Always true.
bool MessageBeep(UINT type);

// Makes ShowMessage (platform/base/show_message.h) show its messages with MessageBox.
void InstallMessageBoxSink();

}  // namespace tessaly
