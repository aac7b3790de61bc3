// The source manager's selection dialog ("Select Source"), for
// platform/scan only: a list of the sources, the SANE device name first,
// looked up in the background while the dialog shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/scan/data_source.h"

namespace tessaly {

// Object names tests find the widgets by.
constexpr const char* kSelectSourceDialogName = "selectSourceDialog";
constexpr const char* kSourceListName = "sourceList";
constexpr const char* kSourceStatusName = "sourceStatus";

std::optional<std::string> RunSelectSourceDialog(HWND parent, const std::string& preselected,
                                                 std::function<std::vector<SourceListing>()> list);

// "test:0  Noname frontend-tester (virtual device)"
std::string SourceLine(const SourceListing& source);

}  // namespace tessaly
