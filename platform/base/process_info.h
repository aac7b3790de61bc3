// The running process, as the operating system reports it: its id (for
// names of temporary files no other process uses) and the folder its
// executable lies in (the help pages and help files are found beside it).
#pragma once

#include <string>

namespace tessaly {

long ProcessId();

// The folder of the running executable without a trailing '/'; "." when the
// system cannot say.
std::string ExecutableFolder();

}  // namespace tessaly
