// Showing stored byte strings (field texts, names, faces) on the command
// line. The bytes are whatever the form holds: UTF-8, a Windows code page or
// anything else.
#pragma once

#include <string>
#include <string_view>

namespace tessaly::cli {

// A JSON string literal, quotes included. Well-formed UTF-8 passes through;
// '"', '\' and control characters are escaped; every byte that is not part
// of well-formed UTF-8 becomes \u00XX (the code point of the same number),
// so the output is always valid JSON.
std::string JsonString(std::string_view bytes);

// Lower-case hexadecimal, two digits per byte.
std::string HexBytes(std::string_view bytes);

// A double-quoted literal for terminals: printable ASCII as is, '"' and '\'
// escaped, every other byte as \xNN.
std::string QuotedBytes(std::string_view bytes);

}  // namespace tessaly::cli
