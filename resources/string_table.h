// The program's string table: every user-visible message by number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaly {

// The text of string `id`, or nullptr when the table has no such string.
const char* StringText(uint16_t id);

// Copies string `id` into `buffer` (at most size - 1 bytes and a NUL) and
// returns the number of bytes copied; 0 when there is no such string.
int LoadString(uint16_t id, char* buffer, size_t size);

// Every (id, text) pair, ascending by id, for tests and listings.
struct StringEntry {
  uint16_t id;
  const char* text;
};
const StringEntry* StringTableBegin();
const StringEntry* StringTableEnd();

}  // namespace tessaly
