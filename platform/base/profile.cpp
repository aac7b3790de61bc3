/*
 * Reads and rewrites an INI file as a list of raw lines, so that lines a write does not touch keep
 * their text. A read loads the whole file, finds the section's range of lines and then the key's
 * line in it; a string read goes on to the section's supplier and at last to the default. A write
 * checks the names, edits the line list and replaces the file through a temporary and a rename.
 * The resolved path and the supplier list are separate static states, each with its own reset
 * registration.
 */
#include "platform/base/profile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/file_io.h"
#include "platform/base/state_reset.h"
#include "platform/base/temporary_files.h"

namespace tessaly {
namespace {

// A settings file larger than this is not a settings file; it is left alone.
constexpr int64_t kMaxProfileBytes = 4 << 20;

std::string_view Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// Byte-wise, ignoring ASCII case outside double-byte characters.
bool SameName(std::string_view a, std::string_view b) {
  // Equal lengths also keep every index into b below in range.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The second byte of a double-byte character can have the value of an ASCII letter. Folding
    // its case would make two different characters equal, so both bytes are compared as they are
    // and skipped together.
    if (IsDBCSLeadByte(uint8_t(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
      return false;
    }
  }
  return true;
}

// One line of the file without its '\n'; a CRLF file keeps its '\r' here.
struct Line {
  std::string raw;
  std::string_view body() const {
    std::string_view text = raw;
    // The '\r' has to go before trimming, since Trim stops at it and would leave blanks in front
    // of it.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return Trim(text);
  }
  std::optional<std::string_view> sectionName() const {
    std::string_view text = body();
    if (text.size() < 2 || text.front() != '[') return std::nullopt;
    // The first ']' ends the name and the rest of the line is ignored: "[ Fonts ] x" gives
    // "Fonts".
    size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(text.substr(1, close - 1));
  }
  std::optional<std::string_view> keyName() const {
    std::string_view text = body();
    if (text.empty() || text.front() == ';' || text.front() == '[') return std::nullopt;
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Trim(text.substr(0, equals));
  }
  // Call this only on a line for which keyName() gave a name. Without a '=' the find yields npos,
  // npos + 1 wraps to 0 and the whole line would come back as the value.
  std::string_view value() const {
    std::string_view text = body();
    std::string_view value = Trim(text.substr(text.find('=') + 1));
    // The length test keeps a lone quote from counting as both ends. One pair is removed, and
    // blanks inside it stay: key=" a " gives a blank, the letter and a blank.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
};

struct ProfileText {
  std::vector<Line> lines;
  bool crlf = false;       // new lines follow the file's own line ending
};

// A missing file gives an empty text, so the first write can create it. nullopt means the file is
// there but could not be read whole; WriteProfileString then gives up instead of replacing it with
// a text that lacks its contents.
std::optional<ProfileText> ReadProfileText(const std::string& path) {
  ProfileText text;
  if (!FileExists(path)) return text;
  File file;
  if (!file.openForRead(path)) return std::nullopt;
  int64_t size = file.size();
  if (size < 0 || size > kMaxProfileBytes) return std::nullopt;
  std::string bytes(size_t(size), '\0');
  if (file.read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // The last line may lack its '\n'. A file that ends in one gives no extra empty line: "a\nb\n"
    // becomes the two lines "a" and "b".
    if (end == std::string::npos) end = bytes.size();
    text.lines.push_back(Line{bytes.substr(start, end - start)});
    start = end + 1;
  }
  // The first line decides for the whole file; an empty or missing file counts as '\n' only.
  text.crlf = !text.lines.empty() && !text.lines.front().raw.empty() && text.lines.front().raw.back() == '\r';
  return text;
}

// A new settings file is the user's own; a replaced one keeps its access.
bool GiveAccess(File& file, const std::string& path) {
  struct stat like;
  // When there is no file to take the access from, the new one is readable and writable by its
  // owner alone.
  if (::stat(path.c_str(), &like) != 0) {
    like = {};
    like.st_mode = 0600;
    like.st_uid = ::geteuid();
    like.st_gid = ::getegid();
  }
  return file.copyAccess(like);
}

// A settings file that is a symbolic link (kept with the user's other
// settings elsewhere) is replaced where the link points, so the link stays.
bool WriteProfileText(const std::string& linkOrPath, const ProfileText& text) {
  const std::string path = FollowLinks(linkOrPath);
  const std::string folder(FolderPart(path));
  std::error_code error;
  // The error is not looked at here: if the folder could not be made, creating the temporary in it
  // fails and the write returns false.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  RemoveLeftTemporaries(folder, FileNamePart(path));
  std::string bytes;
  // Each line gets a '\n', so a last line that had none gains one. A '\r' is still part of raw and
  // is written with it.
  for (const Line& line : text.lines) {
    bytes += line.raw;
    bytes += '\n';
  }
  const std::string temporary = SettingsTemporaryPath(path);
  File file;  // locked while written: marks the temporary as in use
  if (!file.create(temporary)) return false;
  // The chain stops at the first step that fails, and the rename below runs only after all have
  // succeeded. Until then the old settings file is untouched. Access is set before the rename, so
  // the file does not appear under its final name without it.
  bool written = file.tryLock() && file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush() &&
                 GiveAccess(file, path);
  if (!written || !RenameFile(temporary, path)) {
    RemoveFile(temporary);
    return false;
  }
  // The new file is already in place, so the outcome of this step does not change the result.
  SyncFolder(folder);
  return true;
}

// The lines of the first section named `name`: [header, end).
struct SectionRange {
  size_t header;
  size_t end;
};

std::optional<SectionRange> FindSection(const ProfileText& text, std::string_view name) {
  for (size_t i = 0; i < text.lines.size(); ++i) {
    auto section = text.lines[i].sectionName();
    if (!section || !SameName(*section, name)) continue;
    // A section runs to the next header or the end of the file, so comments and blank lines before
    // the next header belong to it.
    size_t end = i + 1;
    while (end < text.lines.size() && !text.lines[end].sectionName()) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const ProfileText& text, SectionRange range, std::string_view key) {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    auto name = text.lines[i].keyName();
    if (name && SameName(*name, key)) return i;
  }
  return std::nullopt;
}

// Needs size >= 1, because size - 1 is turned into an unsigned count; GetProfileString checks this
// first. "Arial" with size 4 copies "Ari" and a NUL and returns 3.
int CopyOut(std::string_view text, char* buffer, int size) {
  size_t count = std::min(text.size(), size_t(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return int(count);
}

// NUL-separated names and one more NUL, cut to fit as GetProfileString says.
int CopyNameList(const std::vector<std::string_view>& names, char* buffer, int size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::string list;
  for (std::string_view name : names) {
    list += name;
    list += '\0';
  }
  // The names A and BC make a list of 5 bytes and need size 6. With size 5 the cut below copies 3
  // bytes (A, NUL, B), puts NULs at 3 and 4 and returns 3.
  if (list.size() + 1 <= size_t(size)) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    // An empty list has no name that brings the first of the two closing NULs, so both are written
    // here; size is at least 2 at this point.
    if (list.empty()) buffer[1] = '\0';
    return int(list.size());
  }
  std::memcpy(buffer, list.data(), size_t(size - 2));
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// The names are views into the lines of text, so they must not be used after text is changed or
// destroyed. A key that appears twice is listed twice.
std::vector<std::string_view> KeysIn(const ProfileText& text, std::optional<SectionRange> range) {
  std::vector<std::string_view> keys;
  if (!range) return keys;
  for (size_t i = range->header + 1; i < range->end; ++i) {
    if (auto name = text.lines[i].keyName()) keys.push_back(*name);
  }
  return keys;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// sectionName() ends a name at the first ']', so a name containing one could not be found again
// once stored.
bool StorableSection(std::string_view name) {
  return !Trim(name).empty() && !HasLineBreak(name) && name.find(']') == std::string_view::npos;
}

// A '=' would end the name early when read back, and a leading '[' or ';' would make keyName()
// reject the line. The first character is taken after trimming, because reading trims too.
bool StorableKey(std::string_view key) {
  std::string_view trimmed = Trim(key);
  return !trimmed.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
         trimmed.front() != '[' && trimmed.front() != ';';
}

Line MakeLine(const ProfileText& text, std::string content) {
  // The '\r' becomes part of the raw line, as in lines read from a CRLF file; WriteProfileText
  // adds only the '\n'.
  if (text.crlf) content += '\r';
  return Line{std::move(content)};
}

// Applies one write to the lines; false when there is nothing to change.
bool ApplyWrite(ProfileText& text, std::string_view section, const char* key, const char* value) {
  auto range = FindSection(text, section);
  if (!key) {
    if (!range) return false;
    text.lines.erase(text.lines.begin() + long(range->header), text.lines.begin() + long(range->end));
    return true;
  }
  std::string_view keyName = Trim(key);
  if (!range) {
    if (!value) return false;
    // A blank line separates the new section from the text before it, unless the file is empty or
    // already ends in a blank line.
    if (!text.lines.empty() && !text.lines.back().body().empty()) text.lines.push_back(MakeLine(text, ""));
    text.lines.push_back(MakeLine(text, "[" + std::string(Trim(section)) + "]"));
    text.lines.push_back(MakeLine(text, std::string(keyName) + "=" + value));
    return true;
  }
  auto existing = FindKey(text, *range, keyName);
  if (existing) {
    if (!value) {
      text.lines.erase(text.lines.begin() + long(*existing));
    } else {
      // This must be a copy: keyName() is a view into the line that the next statement replaces.
      std::string spelling(*text.lines[*existing].keyName());
      text.lines[*existing] = MakeLine(text, spelling + "=" + value);
    }
    return true;
  }
  if (!value) return false;
  // Starts right below the header for a section without keys. The loop passes over the whole
  // range, so the new key lands after the last key but before trailing comments and blank lines:
  // header at 4 and keys at 5 and 7 give 8.
  size_t insertAt = range->header + 1;
  for (size_t i = range->header + 1; i < range->end; ++i)
    if (text.lines[i].keyName()) insertAt = i + 1;
  text.lines.insert(text.lines.begin() + long(insertAt), MakeLine(text, std::string(keyName) + "=" + value));
  return true;
}

std::string ResolveProfilePath() {
  if (const char* path = std::getenv("TESSALY_WIN_INI"); path && *path) return path;
  // A relative path in XDG_CONFIG_HOME is ignored, and the home folder is used instead.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::string(config) + "/tessaly/win.ini";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  // With no home folder known, the file is looked for in the current directory.
  if (!home || !*home) return "win.ini";
  return std::string(home) + "/.config/tessaly/win.ini";
}

}  // namespace

ProfileState& Profile() {
  static ProfileState state;
  return state;
}

void ResetProfile() { Profile() = ProfileState{}; }

const std::string& ProfilePath() {
  ProfileState& state = Profile();
  // The path is resolved once and kept, so later changes to the environment count only after
  // ResetProfile.
  if (state.path.empty()) state.path = ResolveProfilePath();
  return state.path;
}

namespace {

struct SupplierEntry {
  std::string section;
  ProfileSupplier supplier;
};

std::vector<SupplierEntry>& Suppliers() {
  static std::vector<SupplierEntry> suppliers;
  return suppliers;
}

const StateReset kSuppliersReset{"WIN.INI suppliers", ResetStage::Services, [] { Suppliers().clear(); }};

const ProfileSupplier* SupplierOf(std::string_view section) {
  for (const SupplierEntry& e : Suppliers()) {
    if (SameName(e.section, section)) return &e.supplier;
  }
  return nullptr;
}

// The supplier's entries whose keys the file does not have, first of each key only.
std::vector<ProfileEntry> SuppliedEntries(const ProfileSupplier& supplier, const std::vector<std::string>& fileKeys) {
  std::vector<ProfileEntry> kept;
  // Checks the file's keys and the entries already kept, so the first of several equal keys from
  // the supplier wins.
  auto known = [&](std::string_view key) {
    for (const std::string& k : fileKeys) if (SameName(k, key)) return true;
    for (const ProfileEntry& e : kept) if (SameName(e.key, key)) return true;
    return false;
  };
  for (ProfileEntry& e : supplier(fileKeys)) {
    if (!e.key.empty() && !known(e.key)) kept.push_back(std::move(e));
  }
  return kept;
}

}  // namespace

void SetProfileSupplier(const std::string& section, ProfileSupplier supplier) {
  auto& all = Suppliers();
  // The old entry goes first, so a section has at most one supplier, and an empty supplier simply
  // removes it.
  std::erase_if(all, [&](const SupplierEntry& e) { return SameName(e.section, section); });
  if (supplier) all.push_back({section, std::move(supplier)});
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  auto text = ReadProfileText(ProfilePath());
  // For reading, a file that cannot be read counts as empty, so suppliers and the default still
  // apply.
  if (!text) text.emplace();
  auto range = section ? FindSection(*text, section) : std::nullopt;
  const ProfileSupplier* supplier = section ? SupplierOf(section) : nullptr;
  if (!key && !supplier) return CopyNameList(KeysIn(*text, range), buffer, size);
  if (key && range) {
    if (auto line = FindKey(*text, *range, Trim(key))) return CopyOut(text->lines[*line].value(), buffer, size);
  }
  if (supplier) {
    const std::vector<std::string_view> keysInFile = KeysIn(*text, range);
    // The supplier takes strings, so the views are copied. The names collected below point into
    // fileKeys and supplied, which both live until the list is copied out.
    const std::vector<std::string> fileKeys(keysInFile.begin(), keysInFile.end());
    const std::vector<ProfileEntry> supplied = SuppliedEntries(*supplier, fileKeys);
    if (!key) {
      std::vector<std::string_view> names(fileKeys.begin(), fileKeys.end());
      for (const ProfileEntry& e : supplied) names.push_back(e.key);
      return CopyNameList(names, buffer, size);
    }
    for (const ProfileEntry& e : supplied) {
      if (SameName(e.key, Trim(key))) return CopyOut(e.value, buffer, size);
    }
  }
  std::string_view fallback = defaultValue ? defaultValue : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.remove_suffix(1);
  return CopyOut(fallback, buffer, size);
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
  if (!section || !key) return defaultValue;
  auto text = ReadProfileText(ProfilePath());
  if (!text) return defaultValue;
  auto range = FindSection(*text, section);
  if (!range) return defaultValue;
  auto line = FindKey(*text, *range, Trim(key));
  if (!line) return defaultValue;
  std::string_view value = text->lines[*line].value();
  bool negative = !value.empty() && value.front() == '-';
  if (negative) value.remove_prefix(1);
  long long number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    // The cap at INT_MAX + 1 keeps long digit strings from overflowing, yet leaves room for
    // INT_MIN after negation: "-2147483648" gives exactly that, while "2147483648" is clamped to
    // INT_MAX. "-12abc" stops at the letter and gives -12.
    number = std::min<long long>(number * 10 + (c - '0'), 1LL + INT_MAX);
  }
  if (negative) number = -number;
  return int(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

bool WriteProfileString(const char* section, const char* key, const char* value) {
  if (!section || !StorableSection(section)) return false;
  if (key && !StorableKey(key)) return false;
  if (value && HasLineBreak(value)) return false;
  auto text = ReadProfileText(ProfilePath());
  if (!text) return false;
  // Nothing to change, as when deleting a key that is not there, counts as success and leaves the
  // file unwritten.
  if (!ApplyWrite(*text, section, key, value)) return true;
  return WriteProfileText(ProfilePath(), *text);
}

namespace {

const StateReset kReset{"WIN.INI", ResetStage::Services, ResetProfile};

}  // namespace

}  // namespace tessaly
