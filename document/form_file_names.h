// Naming of the image file that travels with a form file.
#pragma once

#include <string>
#include <string_view>

namespace tessaly {

// The form's file name (after the last '/'; '\' and ':' are part of a name
// here) with everything after its last '.' replaced by "FIM"; a name
// without '.' gets ".FIM" appended. The rest keeps its case: "Invoice.tsm"
// gives "Invoice.FIM", "Q1: Budget.TSM" gives "Q1: Budget.FIM".
std::string ImageNameForForm(std::string_view formPath);

// The same name in the form's own folder.
std::string ImagePathForForm(std::string_view formPath);

struct LocatedImage {
  std::string path;    // the file found, or where the record points when none is
  bool found = false;
};

// The image file a form's stored image-name record names, looked for in the
// folder of the form file (links followed): first the record's name after
// its last '/' ("Q1: Budget.FIM"), then its part after the last '\', ':' or
// '/' as records written on DOS need ("D:\OLD\PAGE.FIM" is PAGE.FIM); each by
// exact name, else ignoring ASCII case. Empty names, "." and ".." are never
// found; the path given then is the folder and the DOS reading of the name.
LocatedImage LocateImageOfForm(const std::string& formPath, std::string_view record);

}  // namespace tessaly
