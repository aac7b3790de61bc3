// The ANSI code page: texts are kept as bytes; a byte with its high bit set
// starts a two-byte character in the double-byte code pages. Every boundary
// between those bytes and Unicode text (controls, drawing, clipboard, titles)
// converts through here.
//
// Contract: one code page is in force for the process (default 1252; 932,
// 936, 949 and 950 are the double-byte ones). Decoding never fails: a byte
// sequence the code page does not define becomes U+FFFD. Encoding replaces a
// character the code page cannot hold with '?'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaly {

// Selects the code page; false (and 1252 stays or is restored) for one we do not support.
bool SetAnsiCodePage(uint16_t codePage);
uint16_t AnsiCodePage();

// True when `byte` starts a two-byte character in the code page in force.
bool IsDBCSLeadByte(uint8_t byte);

std::u16string DecodeAnsi(std::string_view bytes);
std::string EncodeAnsi(std::u16string_view text);

// True when every character of `text` has bytes in the code page in force
// (EncodeAnsi then replaces nothing).
bool AnsiCanHold(std::u16string_view text);

}  // namespace tessaly
