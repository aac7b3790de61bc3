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
// A hook installed (by a test driver) sees every call: it is given the call
// and a function that shows the box, and what it returns is the answer.
#pragma once

#include <functional>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/win_types.h"

namespace tessaly {

int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Sounds the desktop's bell; `type` (0, -1 or an MB_ICON* value) selects
// nothing else here. Always true.
bool MessageBeep(UINT type);

struct MessageBoxCall {
  HWND owner{};
  std::string text;     // bytes as given
  std::string caption;  // bytes as shown ("Error" for none)
  UINT style = 0;
  int answer = 0;       // what the call returned (0 while it runs)
};
using MessageBoxHook = std::function<int(const MessageBoxCall& call, const std::function<int()>& show)>;
using MessageBeepHook = std::function<void()>;
// An empty function removes the hook; the resets remove both.
void SetMessageBoxHook(MessageBoxHook hook);
void SetMessageBeepHook(MessageBeepHook hook);

// Makes ShowMessage (platform/base/show_message.h) show its messages with MessageBox.
void InstallMessageBoxSink();

}  // namespace tessaly
