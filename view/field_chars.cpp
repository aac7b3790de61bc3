/*
 * Steps through a text two bytes for a complete double-byte pair and one byte otherwise, so the
 * result can be smaller than the byte length.
 */
#include "view/field_chars.h"

#include <climits>

namespace tessaly {

int CharCount(const char* text, int length) {
  if (!text) return 0;
  int count = 0;
  for (int i = 0; i < length && text[i] != 0; ++count) {
    bool pair = StartsTwoByteChar(static_cast<uint8_t>(text[i])) && i + 1 < length && text[i + 1] != 0;
    if (!pair && StartsTwoByteChar(static_cast<uint8_t>(text[i]))) return count + 1;
    i += pair ? 2 : 1;
  }
  return count;
}

int CharCount(const char* text) { return CharCount(text, INT_MAX); }

}  // namespace tessaly
