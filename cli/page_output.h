// Writing a command's output file so that nothing is left at the target
// path unless the whole file was written.
#pragma once

#include <functional>
#include <string>

#include "document/save_result.h"

namespace tessaly::cli {

// Calls `write` with a fresh temporary path (.tessaly-<pid>-XXXXXX, see
// platform/base/temporary_files.h) in the folder of `target` (a link's
// target: the link stays); when it succeeds, the file is synced, given the
// replaced file's permission bits, owner and group, and renamed to `target`.
// Left-over temporaries of dead writers in that folder go first. Shows
// nothing: the command shows the result's message. On failure the temporary
// is removed and the result is CannotCreate ("Can not open $ File!" with
// `target`) when the temporary cannot be made, sealed or renamed, else what
// `write` returned (a CannotCreate of the temporary again named `target`).
SaveResult WriteThroughTemporary(const std::string& target,
                                 const std::function<SaveResult(const std::string&)>& write);

}  // namespace tessaly::cli
