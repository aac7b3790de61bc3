// The process's application object, which every other platform call needs.
#pragma once

namespace tessaly {

// Makes the application object from the program's command line, once; later
// calls do nothing (also when a test harness made one already). Must run
// before any other platform call. argc and argv must outlive the program's
// run (main's own do).
void StartWindowSystem(int& argc, char** argv);

}  // namespace tessaly
