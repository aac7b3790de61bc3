// The process's application object, which every other platform call needs.
#pragma once

namespace tessaly {

// Makes the application object from the program's command line, once; later
// calls do nothing (also when a test harness made one already). Must run
// before any other platform call. argc and argv must outlive the program's
// run (main's own do).
void StartWindowSystem(int& argc, char** argv);

// Destroys the object StartWindowSystem made, while the rest of the program
// still exists; call it last in main(). Without it the object would outlive
// the window layer's own state at exit.
void StopWindowSystem();

}  // namespace tessaly
