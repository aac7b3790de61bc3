// Counting the characters of a field's text: a byte with its high bit set
// starts a two-byte character.
#pragma once

#include <cstdint>

namespace tessaly {

constexpr bool StartsTwoByteChar(uint8_t byte) { return (byte & 0x80) != 0; }

// Characters in the first `length` bytes of `text`, stopping at a NUL. A
// lead byte whose second byte would be the NUL or lie beyond `length` counts
// as one character and ends the text. 0 for a null text.
int CharCount(const char* text, int length);

// The same up to the NUL, for NUL-terminated texts.
int CharCount(const char* text);

}  // namespace tessaly
