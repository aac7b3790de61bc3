// A strict JSON syntax check (RFC 8259), for tests of JSON output.
#pragma once

#include <string_view>

namespace tessaly::testing {

// True when `text` is exactly one JSON value, optionally surrounded by
// whitespace, with strings that are valid UTF-8 and proper escapes.
bool IsValidJson(std::string_view text);

}  // namespace tessaly::testing
