/*
 * Converts UTF-8 to the program's code page by way of UTF-16, and explains a failure in words.
 * Decoding comes first and rejects malformed bytes, so the later steps can rely on whole surrogate
 * pairs. Each character is then tried alone, and the text is encoded only when all of them pass.
 */
#include "platform/base/utf8_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/code_page.h"

namespace tessaly {
namespace {

std::string CharacterName(const std::u16string& text, size_t at) {
  uint32_t code = text[at];
  if (code >= 0xD800 && code < 0xDC00 && at + 1 < text.size())
    code = 0x10000 + ((code - 0xD800) << 10) + (text[at + 1] - 0xDC00);
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", unsigned(code));
  return name;
}

// The first character of `text` the code page cannot hold, or npos.
size_t FirstUnencodable(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t width = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() ? 2 : 1;
    const std::u16string one = text.substr(i, width);
    // A character passes only if it survives the trip there and back, so a substitute put in by
    // the encoder shows up as a difference.
    if (DecodeAnsi(EncodeAnsi(one)) != one) return i;
    i += width - 1;
  }
  return std::u16string::npos;
}

}  // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
  std::u16string out;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    int extra = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      // `least` is the smallest value that needs this length; it exposes overlong forms such as C0
      // 80, which would decode to 0.
      extra = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (extra > 0 && i + size_t(extra) >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(bytes[i + size_t(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
      code -= 0x10000;
      out.push_back(char16_t(0xD800 + (code >> 10)));
      out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(char16_t(code));
    }
    i += size_t(extra) + 1;
  }
  return out;
}

CodePageText Utf8ToCodePage(std::string_view utf8) {
  const auto wide = DecodeUtf8(utf8);
  if (!wide) return {std::nullopt, "the bytes are not UTF-8 text"};
  const size_t bad = FirstUnencodable(*wide);
  if (bad != std::u16string::npos)
    return {std::nullopt, "the character " + CharacterName(*wide, bad) + " cannot be printed in code page " +
                              std::to_string(AnsiCodePage())};
  return {EncodeAnsi(*wide), ""};
}

}  // namespace tessaly
