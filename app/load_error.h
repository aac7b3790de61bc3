// The messages a load gives the user.
#pragma once

#include <cstdint>
#include <string>

#include "document/load_result.h"

namespace tessaly {

// 800 "File $ not found!" and 801 "Can not open $ File!" with $ = path, 802
// "Invalid file format!", 811 "Read data error!", with the exclamation icon;
// any other code shows nothing (whoever failed has already spoken).
void ShowLoadError(int code, const std::string& path);

// Shows the message a failed routine's result carries (its Part has it shown
// the moment the routine fails): call right after the routine returns.
// Nothing when the result carries none.
void ShowResultMessage(const LoadResult& result);

// At the step where the file commands report a failed load: ShowLoadError
// for the result's code, unless the result carried its own message (already
// shown by ShowResultMessage), so the user is told once.
void ShowLoadFailure(const LoadResult& result, const std::string& path);

// After the page of a file that ended early is shown: "File $ is incomplete;
// the part it does not hold is left blank." with the file's path
// (exclamation icon). Nothing for a whole file.
void ShowCutShortWarning(const LoadResult& result);

}  // namespace tessaly
