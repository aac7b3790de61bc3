#include "document/form_file_names.h"

#include "platform/base/file_io.h"

namespace tessaly {

std::string ImageNameForForm(std::string_view formPath) {
  std::string name(FileNamePart(formPath));
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name + ".FIM";
  return name.substr(0, dot + 1) + "FIM";
}

std::string ImagePathForForm(std::string_view formPath) {
  return std::string(FolderPart(formPath)) + ImageNameForForm(formPath);
}

}  // namespace tessaly
