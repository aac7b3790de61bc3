// Writing a command's output file so that nothing is left at the target
// path unless the whole file was written.
#pragma once

#include <functional>
#include <string>

namespace tessaly::cli {

// Calls `write` with a fresh temporary path (.tessaly-<pid>-XXXXXX, see
// platform/base/temporary_files.h) in the folder of `target` (a link's
// target: the link stays); when it returns true, the file is synced, given
// the replaced file's permission bits, owner and group, and renamed to
// `target`. Left-over temporaries of dead writers in that folder go first. When the
// temporary file cannot be made (message "Can not open $ File!" with
// target), `write` fails, or the rename fails (the same message), the
// temporary file is removed and false returned. `write` shows its own
// messages.
bool WriteThroughTemporary(const std::string& target, const std::function<bool(const std::string&)>& write);

}  // namespace tessaly::cli
