/*
 * Turns a C string into a resource key, either a 16-bit number or an upper-cased name, and turns a
 * key back into text. Folding case here lets the header's defaulted comparisons compare names byte
 * by byte.
 */
#include "platform/base/resource_key.h"

namespace tessaly {

namespace {

// "#" followed by 1 to 5 decimal digits with a value that fits 16 bits.
bool ParseNumberName(const char* name, uint16_t& id) {
  if (name[0] != '#' || name[1] == '\0') return false;
  uint32_t value = 0;
  int digits = 0;
  for (const char* p = name + 1; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9' || ++digits > 5) return false;
    value = value * 10 + static_cast<uint32_t>(*p - '0');
  }
  if (value > 0xFFFF) return false;
  id = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

ResourceKey::ResourceKey(const char* name) {
  if (name == nullptr) return;
  // Text such as "#70000" fails the number form and is kept as a name.
  if (ParseNumberName(name, id_)) return;
  for (const char* p = name; *p != '\0'; ++p) {
    char c = *p;
    name_.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
}

std::string DescribeResourceKey(const ResourceKey& key) {
  return key.isNumber() ? std::to_string(key.number()) : key.name();
}

}  // namespace tessaly
