#include "tools/spacing_value.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int16_t kTenths = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number as written: its significant digits (no leading zeros)
// and how many of them stand before the point (may be negative or beyond
// the digits), so that tenths are cut exactly as written.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  int integerDigits = 0;
};

constexpr int kExponentLimit = 99;  // far beyond any number the dialog takes

int ReadExponent(std::string_view text, size_t at) {
  if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) return 0;
  ++at;
  int sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++] == '-' ? -1 : 1;
  int exponent = 0;
  while (at < text.size() && IsDigit(text[at])) exponent = std::min(exponent * 10 + (text[at++] - '0'), kExponentLimit);
  return sign * exponent;
}

// The number at the start of `text` after blanks, read as the C library's
// conversion reads a decimal one (no hexadecimal forms or infinities); no
// digits at all read as 0.
DecimalNumber ReadDecimal(std::string_view text) {
  DecimalNumber number;
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number.negative = text[at++] == '-';
  bool anyDigit = false;
  bool afterPoint = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (number.digits.empty() && c == '0') {
      if (afterPoint) --number.integerDigits;  // a zero after the point moves the first digit right
      continue;
    }
    number.digits += c;
    if (!afterPoint) ++number.integerDigits;
  }
  if (!anyDigit || number.digits.empty()) return DecimalNumber{};
  number.integerDigits += ReadExponent(text, at);
  return number;
}

// The leading `count` digits as an integer (missing ones are zeros).
int32_t LeadingDigits(const std::string& digits, int count) {
  int32_t value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (i < int(digits.size()) ? digits[size_t(i)] - '0' : 0);
  return value;
}

constexpr int kLargestIntegerDigits = 3;  // 999

}  // namespace

std::string SpacingText(int16_t value) {
  const int whole = value / kTenths;
  const int tenth = value % kTenths;
  std::string text = (value < 0 && whole == 0) ? "-0" : std::to_string(whole);
  if (tenth != 0) text += "." + std::to_string(tenth < 0 ? -tenth : tenth);
  return text;
}

std::optional<int16_t> ParseSpacingEntry(std::string_view text) {
  const DecimalNumber number = ReadDecimal(text.substr(0, std::min(text.size(), kSpacingEntryChars)));
  if (number.digits.empty()) return int16_t{0};
  if (number.negative || number.integerDigits > kLargestIntegerDigits) return std::nullopt;
  const int32_t whole = LeadingDigits(number.digits, std::max(number.integerDigits, 0));
  const bool beyondWhole =
      number.digits.find_first_not_of('0', size_t(std::max(number.integerDigits, 0))) != std::string::npos;
  if (whole > kSpacingEntryLimit || (whole == kSpacingEntryLimit && beyondWhole)) return std::nullopt;
  if (number.integerDigits < 0) return int16_t{0};
  return static_cast<int16_t>(LeadingDigits(number.digits, number.integerDigits + 1));
}

std::optional<int16_t> SpacingStepUp(int16_t value) {
  if (value > kSpacingMax - 1) return std::nullopt;
  return static_cast<int16_t>(std::min<int32_t>(value + kSpacingStep, kSpacingMax));
}

std::optional<int16_t> SpacingStepDown(int16_t value) {
  if (value <= 0) return std::nullopt;
  return static_cast<int16_t>(std::max<int32_t>(value - kSpacingStep, 0));
}

}  // namespace tessaly
