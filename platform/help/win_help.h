// WinHelp: the program's help pages in a viewer window.
//
// A help file name stands for a folder of HTML pages: "C:\...\ORVANDEL.HLP"
// or "/opt/tessaly/ORVANDEL.HLP" is the folder "orvandel" (the name without
// its folder and extension, in lower case) inside the help folder, by
// default "help" beside the executable; the viewer opens the folder's
// "index.html". Links between pages work as in a browser (relative paths);
// links to other sites open in the desktop's browser.
//
// Commands: HELP_INDEX (= HELP_CONTENTS) and any other command except the two
// below show the index page of the file; HELP_HELPONHELP shows the index
// of "WINHELP.HLP" (the help on using help); HELP_QUIT closes the viewer.
// There is one viewer window, not owned by any of ours, so it stays usable
// while a dialog is up; a new request shows its page in the same window and
// brings it to the front. Its Back and Forward go through the pages it has
// shown; its Close button and the Esc key close it. The window manager
// places it; without one it opens at the screen's right, below the owner's
// menu bar. `data` is not used.
//
// Returns true when the page is shown (or the viewer closed); false, after
// telling the user with a message box over `owner`, when the page is missing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;

bool WinHelp(HWND owner, const char* helpFile, UINT command, uint32_t data);

// The folder holding the help page folders; "" restores the default
// (<executable's folder>/help).
void SetHelpFolder(const std::string& folder);
// The index page WinHelp opens for `helpFile`.
std::string HelpPagePath(const char* helpFile);

// Closes the viewer and restores the default help folder (tests).
void ResetHelp();

}  // namespace tessaly
