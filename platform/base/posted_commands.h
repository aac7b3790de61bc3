// Commands posted (not sent) to the main window by the core, such as the
// re-sort after every field add. The GUI installs a sink that posts
// WM_COMMAND to the main window; headless, the commands are only counted
// and kept, so tests can see them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tessaly {

using CommandPostSink = std::function<void(uint16_t command)>;

void PostMainCommand(uint16_t command);
void SetCommandPostSink(CommandPostSink sink);    // empty = record only

// The commands posted since the last reset while no sink was installed.
const std::vector<uint16_t>& RecordedMainCommands();
void ResetRecordedMainCommands();

// No sink and nothing recorded.
void ResetCommandPosting();

}  // namespace tessaly
