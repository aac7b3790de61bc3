/*
 * Cuts and joins paths as plain strings around their last separator, and builds the window title
 * and dialog filters from string resources. NameStart finds where the file name begins;
 * QualifyPath and FormPathWithTsmExtension both split there, so folder names cannot disturb the
 * name. Only QualifyPath depends on the current folder.
 */
#include "app/file_paths.h"

#include <filesystem>

#include "platform/base/string_resources.h"

namespace tessaly {
namespace {

constexpr uint16_t kProgramNameString = 1;  // "Tessaly"
constexpr uint16_t kUntitledString = 17;    // "Untitled"

std::string StringOrEmpty(uint16_t id) {
  const char* text = StringText(id);
  return text ? text : "";
}

size_t NameStart(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// Changes only a to z, so UTF-8 bytes pass through whatever the locale.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

std::string MainTitleText(std::string_view path) {
  const std::string title = StringOrEmpty(kProgramNameString) + " - ";
  return title + (path.empty() ? StringOrEmpty(kUntitledString) : std::string(path));
}

std::string FolderOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return std::string();
  return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

std::string QualifyPath(std::string_view path) {
  const size_t nameStart = NameStart(path);
  const std::string folder(path.substr(0, nameStart));
  std::error_code error;
  std::filesystem::path qualified =
      std::filesystem::absolute(folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder), error);
  qualified = qualified.lexically_normal();
  std::string result = qualified.string();
  // In /home/a, "../x.TSM" gives the folder "/home/", which already ends in a slash and must not
  // get a second.
  if (result.empty() || result.back() != '/') result += '/';
  return result + std::string(path.substr(nameStart));
}

std::string FormPathWithTsmExtension(std::string_view path) {
  const size_t nameStart = NameStart(path);
  const size_t dot = path.find_last_of('.');
  // A dot before the name belongs to a folder: in "a.b/form" the dot is at 1 and the name starts
  // at 4, so the result is "a.b/form.TSM".
  const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
  const std::string_view stem = hasExtension ? path.substr(0, dot) : path;
  if (hasExtension) {
    std::string extension;
    for (char c : path.substr(dot)) extension += AsciiUpper(c);
    if (extension == ".TSM") return std::string(path);
  }
  return std::string(stem) + ".TSM";
}

std::string FolderOfWorkPath(std::string_view workPath) {
  const size_t cut = workPath.find_last_of("/\\");
  return cut == std::string_view::npos ? std::string() : std::string(workPath.substr(0, cut));
}

std::string DialogFilterFromString(uint16_t stringId) {
  std::string filter = StringOrEmpty(stringId);
  if (filter.empty()) return filter;
  const char separator = filter.back();
  // "Forms|*.TSM|" becomes two NUL-ended strings, and the terminator c_str() adds is the second
  // NUL that ends the list.
  for (char& c : filter)
    if (c == separator) c = '\0';
  return filter;
}

}  // namespace tessaly
