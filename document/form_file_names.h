// Naming of the image file that travels with a form file.
#pragma once

#include <string>
#include <string_view>

namespace tessaly {

// The form's file name (after the last '\', ':' or '/') with everything after
// its last '.' replaced by "FIM"; a name without '.' gets ".FIM" appended.
// The rest keeps its case: "Invoice.tsm" gives "Invoice.FIM".
std::string ImageNameForForm(std::string_view formPath);

// The same name in the form's own folder.
std::string ImagePathForForm(std::string_view formPath);

}  // namespace tessaly
