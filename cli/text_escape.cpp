/*
 * Turns raw bytes into printable text in three forms: JSON strings, hex digits and quoted terminal
 * literals. Bytes are compared and shifted as unsigned values, since a plain char may be negative.
 * Only JsonString looks beyond single bytes: it asks Utf8SequenceLength about each byte from 0x80
 * up that no earlier sequence has covered.
 */
#include "cli/text_escape.h"

#include <cstdint>
#include <cstdio>

namespace tessaly::cli {
namespace {

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
size_t Utf8SequenceLength(std::string_view s, size_t at) {
  auto byte = [&](size_t i) { return uint8_t(s[i]); };
  uint8_t lead = byte(at);
  size_t length;
  uint32_t low, high;  // range of the code point, which rules out overlong forms and surrogates
  // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0 together with stray
  // continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, low = 0x80, high = 0x7FF;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = 0x800, high = 0xFFFF;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = 0x10000, high = 0x10FFFF;
  else return 0;
  // The subtraction cannot wrap because the caller passes an index inside the string; a sequence
  // cut short by the end counts as none.
  if (s.size() - at < length) return 0;
  // Keeps the lead's payload bits: for 0xC3 0xA9 the mask is 0x1F, which leaves 3, and the loop
  // makes 3 << 6 | 0x29 = 0xE9.
  uint32_t code = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  if (code < low || code > high || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void AppendUnicodeEscape(std::string& out, uint8_t value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
  out += buffer;
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string out = "\"";
  for (size_t i = 0; i < bytes.size();) {
    uint8_t c = uint8_t(bytes[i]);
    if (c >= 0x80) {
      size_t length = Utf8SequenceLength(bytes, i);
      if (length) {
        out.append(bytes.substr(i, length));
        i += length;
      } else {
        // Consumes this byte alone, so a well-formed sequence starting at the very next byte is
        // still found.
        AppendUnicodeEscape(out, c);
        ++i;
      }
      continue;
    }
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7F) AppendUnicodeEscape(out, c);
    else out += char(c);
    ++i;
  }
  return out + "\"";
}

std::string HexBytes(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) {
    out += kDigits[uint8_t(b) >> 4];
    out += kDigits[uint8_t(b) & 15];
  }
  return out;
}

std::string QuotedBytes(std::string_view bytes) {
  std::string out = "\"";
  for (char b : bytes) {
    uint8_t c = uint8_t(b);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += b;
    } else if (c >= 0x20 && c < 0x7F) {
      out += b;
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
      out += buffer;
    }
  }
  return out + "\"";
}

}  // namespace tessaly::cli
