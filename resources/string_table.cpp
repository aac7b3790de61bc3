#include "resources/string_table.h"

#include <algorithm>
#include <iterator>
#include <cstring>

namespace tessaly {
namespace {

// Ascending by id; the texts are the program's own words and must not change.
constexpr StringEntry kStrings[] = {
    {1, "Tessaly"},
    {2, "Not enough memory!"},
    {6, "Can not open $ File!"},
    {10, "Read data error!"},
    {13, "File $ not found!"},
    {14, "Invalid file format!"},
    {15, "Not enough disk space or disk error!"},
    {16, "Create IC error! Check window resource!"},
    {17, "Untitled"},
    {24, "Create window fail!"},
    {25, "Save changed data ?"},
    {40, "Only support Lineart image! Open Fail!"},
    {41, "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!"},
    {50, "Open form..."},
    {51, "Save form..."},
    {52, "Printing..."},
    {56, "Rotating..."},
    {62, "Arial"},
};

}  // namespace

const StringEntry* StringTableBegin() { return kStrings; }
const StringEntry* StringTableEnd() { return kStrings + std::size(kStrings); }

const char* StringText(uint16_t id) {
  const StringEntry* end = StringTableEnd();
  const StringEntry* it = std::lower_bound(StringTableBegin(), end, id,
                                           [](const StringEntry& e, uint16_t key) { return e.id < key; });
  return it != end && it->id == id ? it->text : nullptr;
}

int LoadString(uint16_t id, char* buffer, size_t size) {
  const char* text = StringText(id);
  if (!text || size == 0) {
    if (size) buffer[0] = '\0';
    return 0;
  }
  size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return int(n);
}

}  // namespace tessaly
