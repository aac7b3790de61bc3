// UTF-8 text from outside the program (a command line, a data file) in the
// code page the program keeps its texts in (platform/base/code_page.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// The UTF-16 form of well-formed UTF-8; none for malformed bytes (overlong
// forms, surrogates and values past U+10FFFF included).
std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

struct CodePageText {
  std::optional<std::string> bytes;  // the text in the code page in force
  std::string problem;               // when there are none: why, for the user
};

// Fails for bytes that are not UTF-8 ("the bytes are not UTF-8 text") and
// for a character the code page cannot hold ("the character U+20AC cannot
// be printed in code page 932").
CodePageText Utf8ToCodePage(std::string_view utf8);

}  // namespace tessaly
