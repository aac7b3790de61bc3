// WIN.INI: the program's settings file and the profile functions over it.
//
// The file is $TESSALY_WIN_INI when that is set (tests), else
// $XDG_CONFIG_HOME/tessaly/win.ini, else ~/.config/tessaly/win.ini. It is read
// afresh by every call, so an edit made while the program runs is seen.
//
// Contract:
// - Names and values are bytes in the ANSI code page. Section and key names
//   match ignoring ASCII case (both bytes of a double-byte character must be
//   equal). Lines are "[section]", "key=value", comments starting with ';',
//   blank lines; any other line is kept but never matches. Blanks around names
//   and values are ignored; a value enclosed in one pair of single or double
//   quotes is returned without them. With duplicates, the first one counts.
// - GetProfileString copies at most size - 1 bytes and a NUL into `buffer` and
//   returns the number of bytes copied before the NUL. The default (nullptr =
//   "") is copied, without its trailing blanks, when the key or the section is
//   missing. With key == nullptr it copies all key names of the section in file
//   order, each followed by a NUL, and one more NUL at the end; when they do not
//   fit, the list is cut so that it still ends in two NULs and the result is
//   size - 2. size <= 0 copies nothing and returns 0. section == nullptr is
//   an empty list (section names are not listed).
// - GetProfileInt returns `defaultValue` when the key is missing; otherwise the
//   number its value begins with (blanks, an optional '-', decimal digits;
//   0 when there are no digits), held within the range of int.
// - WriteProfileString sets the key (value == nullptr deletes it; key ==
//   nullptr deletes the section with everything in it). An existing key keeps
//   its line and its spelling; a new key follows the section's last key; a new
//   section goes at the end of the file. Every other line (comments, other
//   sections, their order and line endings) is written back unchanged. The file
//   is replaced atomically (a temporary file beside it, then a rename), its
//   folder made when missing. It returns false, leaving the file as it was,
//   when the file cannot be read or written, or when a name or value cannot be
//   stored as one line (a line break in any of them, '=' or a leading '[' or ';'
//   in a key, ']' in a section name, an empty section or key name).
// All calls come from the one user-interface thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tessaly {

struct ProfileState {
  std::string path;  // the settings file in use; resolved at first use
};

ProfileState& Profile();
// Forgets the resolved path, so the next call looks at the environment again.
void ResetProfile();

// The settings file the functions below use.
const std::string& ProfilePath();

int GetProfileInt(const char* section, const char* key, int defaultValue);
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size);
bool WriteProfileString(const char* section, const char* key, const char* value);

}  // namespace tessaly

namespace tessaly {

// Entries a section offers beyond the file's (the print layer's system
// printers): the supplier registered for a section name (matched ignoring
// case) gets the keys the file has in that section, in file order, and returns
// further entries. GetProfileString sees them after the file's own keys (a key
// the file has wins; the supplier's duplicates are dropped); GetProfileInt and
// WriteProfileString never do. A null supplier removes it. Suppliers outlive
// ResetProfile; the one reset of every state (state_reset.h) removes them.
struct ProfileEntry {
  std::string key;
  std::string value;
};
using ProfileSupplier = std::function<std::vector<ProfileEntry>(const std::vector<std::string>& fileKeys)>;
void SetProfileSupplier(const std::string& section, ProfileSupplier supplier);

}  // namespace tessaly
