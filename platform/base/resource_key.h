// The key a resource is found by: a number or a name.
//
// Resources are looked up as the program names them: by number (dialog 505,
// bitmap 125) or by name ("IMACTUAL", "FLIPDATA"). Names compare without
// regard to ASCII case; a name of the form "#123" is the number 123. A key
// converts implicitly from any integer and from a C string, so a call reads
// LoadMenu(instance, "UNIT") or DialogBox(instance, 505, ...).
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

namespace tessaly {

class ResourceKey {
 public:
  ResourceKey() = default;
  template <std::integral T>
  ResourceKey(T id) : id_(static_cast<uint16_t>(id)) {}  // NOLINT: implicit by design
  ResourceKey(const char* name);                          // NOLINT: implicit by design
  ResourceKey(const std::string& name) : ResourceKey(name.c_str()) {}  // NOLINT

  bool isNumber() const { return name_.empty(); }
  uint16_t number() const { return id_; }
  // Upper-cased name; empty for a numbered key.
  const std::string& name() const { return name_; }

  friend bool operator==(const ResourceKey&, const ResourceKey&) = default;
  friend auto operator<=>(const ResourceKey&, const ResourceKey&) = default;

 private:
  uint16_t id_ = 0;
  std::string name_;
};

// For calls written with the classic macro.
inline ResourceKey MAKEINTRESOURCE(uint16_t id) { return ResourceKey(id); }

// "505" or "IMACTUAL", for messages and test names.
std::string DescribeResourceKey(const ResourceKey& key);

}  // namespace tessaly
