// Which field slot each stored record of a form file becomes when the form
// is opened: `info` lists records by their place in the file, `fill` takes
// the same numbers.
#pragma once

#include <vector>

#include "document/form_file_contents.h"

namespace tessaly::cli {

// Per record in file order, its slot after opening, or -1: records without
// text are skipped, and so is everything after the table is full.
std::vector<int> SlotsOnLoading(const FormFileContents& form);

}  // namespace tessaly::cli
