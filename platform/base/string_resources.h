// The string resources: the program's string table, found by number.
//
// The table is program data that the resources layer installs once at start
// (RegisterStringTable); these calls read whatever table is installed, so the
// services below the resources layer (ShowMessage, the status bar's help
// line, tessaly-cli's progress text) reach the program's words without
// depending on it. The table is not copied: it must outlive every lookup
// (the program's is a constant array). It stays installed through
// ResetResources, like the program's code; with none installed every lookup
// fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaly {

struct StringEntry {
  uint16_t id;
  const char* text;
};

// `table` must be ascending by id; an empty span uninstalls the table.
void RegisterStringTable(std::span<const StringEntry> table);

// The text of string `id`, or nullptr when the table has no such string.
const char* StringText(uint16_t id);

// Copies string `id` into `buffer` (at most size - 1 bytes and a NUL) and
// returns the number of bytes copied; 0 when there is no such string.
int LoadString(uint16_t id, char* buffer, size_t size);

}  // namespace tessaly
