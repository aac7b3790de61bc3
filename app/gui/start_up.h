// The program's start-up, message loop and the hand-over to a copy already
// running.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr HINSTANCE kProgramInstance = 1;

// Everything start-up does after the single-instance check, in order:
// resources, cursors, icon, menu, accelerators, the reference device, the
// display metrics, the font list, the settings, the window classes, the main
// window with its panes (full screen, shown with `showCommand`), the menu
// states and pictures, the title, an empty document, and then the file named
// by `commandLine` or the logo. False when start-up failed (after at most
// one message); the program then ends with 0.
bool StartApplication(const std::string& commandLine, int showCommand);

// One message of the loop: while a scanner source is open it sees the
// message first (and keeps its own), otherwise the accelerators of the main
// window apply; then it is translated and dispatched.
void HandleLoopMessage(MSG& msg);

// Takes messages and handles them until WM_QUIT; its exit code.
int RunMessageLoop();

// The whole program: hands `commandLine` to a copy already running (and
// returns 0 at once), or starts, runs the loop and returns its exit code.
int TessalyWinMain(const std::string& commandLine, int showCommand);

}  // namespace tessaly
