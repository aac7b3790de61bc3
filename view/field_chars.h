// Counting the characters of a field's text: in a double-byte code page a
// lead byte starts a two-byte character; in a single-byte one (1252, the
// default) every byte is a character, accented letters included.
#pragma once

#include <cstdint>

#include "platform/base/code_page.h"

namespace tessaly {

inline bool StartsTwoByteChar(uint8_t byte) { return IsDBCSLeadByte(byte); }

// Characters in the first `length` bytes of `text`, stopping at a NUL. A
// lead byte whose second byte would be the NUL or lie beyond `length` counts
// as one character and ends the text. 0 for a null text.
int CharCount(const char* text, int length);

// The same up to the NUL, for NUL-terminated texts.
int CharCount(const char* text);

}  // namespace tessaly
