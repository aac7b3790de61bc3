// Paths as the File commands use them: the title text, a qualified path,
// the form name a plain Save gives an imported image, and the folder the
// file dialogs start in. Paths are bytes; folders are separated by '/'.
#pragma once

#include <string>
#include <string_view>

namespace tessaly {

// "Tessaly - <path>", the path as it is (file names here are case-sensitive
// bytes, UTF-8), or "Tessaly - Untitled" for an empty path (strings 1 and
// 17). Any length.
std::string MainTitleText(std::string_view path);

// The folder part of `path`: everything before its last '/' ("/" for a file
// in the root); "" when it has none.
std::string FolderOf(std::string_view path);

// The fully qualified folder of `path` (relative to the current folder when
// it is relative, "." and ".." resolved) followed by its own base name,
// unchanged.
std::string QualifyPath(std::string_view path);

// The path a plain Save writes a form first saved from an image file to:
// the path with ".TSM" in place of the extension of its file name (appended
// when the name has none). A name that already ends in ".tsm" in any letter
// case keeps it, so no second file differing only in case appears.
std::string FormPathWithTsmExtension(std::string_view path);

// The folder part of a "WorkPath" value (which names a file): everything up
// to its last '/' or '\'; "" when it has none.
std::string FolderOfWorkPath(std::string_view workPath);

// A dialog filter from a string resource: every occurrence of the string's
// last character (its separator) becomes a NUL. "" when there is no string.
std::string DialogFilterFromString(uint16_t stringId);

}  // namespace tessaly
