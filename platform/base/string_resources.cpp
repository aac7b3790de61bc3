/*
 * Looks up strings by id in one installed table and copies them out, cut to fit. The table is held
 * as a span, so the caller's array must outlive it.
 */
#include "platform/base/string_resources.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tessaly {
namespace {

std::span<const StringEntry>& InstalledTable() {
  static std::span<const StringEntry> table;
  return table;
}

}  // namespace

void RegisterStringTable(std::span<const StringEntry> table) {
  assert(std::is_sorted(table.begin(), table.end(),
                        [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));
  InstalledTable() = table;
}

const char* StringText(uint16_t id) {
  const std::span<const StringEntry> table = InstalledTable();
  // Needs the ascending ids asserted at registration; the id check rejects a neighbour when the
  // key is absent.
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const StringEntry& e, uint16_t key) { return e.id < key; });
  return it != table.end() && it->id == id ? it->text : nullptr;
}

int LoadString(uint16_t id, char* buffer, size_t size) {
  const char* text = StringText(id);
  if (!text || size == 0) {
    if (size) buffer[0] = '\0';
    return 0;
  }
  // A 25-character text in a 20-byte buffer gives 19 characters plus the terminator, and returns
  // 19.
  size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return int(n);
}

}  // namespace tessaly
