/*
 * Derives a form's image name by swapping its extension, and finds the image a stored record
 * names. Folder and name are joined without adding a separator, so the folder part must already
 * end in one.
 */
#include "document/form_file_names.h"

#include "platform/base/file_io.h"

namespace tessaly {
namespace {

bool UsableName(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

}  // namespace

std::string ImageNameForForm(std::string_view formPath) {
  std::string name(FileNamePart(formPath));
  // The last dot decides: "a.b.tsm" becomes "a.b.FIM", and ".tsm" becomes ".FIM".
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name + ".FIM";
  return name.substr(0, dot + 1) + "FIM";
}

std::string ImagePathForForm(std::string_view formPath) {
  return std::string(FolderPart(formPath)) + ImageNameForForm(formPath);
}

LocatedImage LocateImageOfForm(const std::string& formPath, std::string_view record) {
  const std::string folder(FolderPart(AbsolutePath(formPath)));
  const std::string_view candidates[] = {FileNamePart(record), StoredNamePart(record)};
  for (std::string_view name : candidates) {
    if (!UsableName(name)) continue;
    std::string found = FindFileIgnoringCase(folder, std::string(name));
    if (!found.empty()) return LocatedImage{found, true};
  }
  // An empty DOS reading leaves just the folder as the path.
  return LocatedImage{folder + std::string(candidates[1]), false};
}

}  // namespace tessaly
