// The process's application object, which every other platform call needs.
#pragma once

#include <string>

namespace tessaly {

// Makes the application object from the program's command line, once; later
// calls do nothing (also when a test harness made one already). Must run
// before any other platform call. argc and argv must outlive the program's
// run (main's own do).
// False when there is no window system to show windows on (no display is
// named, or the one named cannot be reached): one line on stderr has then
// said so and how to proceed, instead of Qt's own abort; the caller ends.
bool StartWindowSystem(int& argc, char** argv);

// Destroys the object StartWindowSystem made, while the rest of the program
// still exists; call it last in main(). Without it the object would outlive
// the window layer's own state at exit.
void StopWindowSystem();

// The token the launcher gave this process to bring its first window to the
// front: the Wayland activation token (XDG_ACTIVATION_TOKEN) or the X11
// startup-notification id (DESKTOP_STARTUP_ID), as they were before the
// window system took them from the environment; "" when there was none.
const std::string& LaunchActivationToken();

}  // namespace tessaly
