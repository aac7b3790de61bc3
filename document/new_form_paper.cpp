/*
 * Turns paper rows and typed text into pixel sizes, formats pixels back into the dialog's units
 * and judges whether a page size is acceptable. Results depend only on the arguments and
 * constants, so the functions share no changing state and need no order of calls. Typed lengths go
 * through double and are clamped before they become int32.
 */
#include "document/new_form_paper.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "document/page_geometry.h"

namespace tessaly {

namespace {

// Indexed by list row, so the order must agree with kScreenSizeRow, kPrinterSizeRow and
// kUserSizeRow. A width of 0 marks a row without a fixed size.
constexpr PaperStyle kPaperStyles[kPaperStyleCount] = {
    {"Letter size ", 850, 1100}, {"Legal size", 850, 1400}, {"A4 size", 827, 1170},
    {"A5 size", 585, 827},       {"A6 Size", 413, 585},     {"B5 size", 638, 1012},
    {"B6 size", 506, 716},       {"Screen Size", 0, 0},     {"Printer Size", 0, 0},
    {"User define", 0, 0},
};

// Whole and tenth digits of a rounded length in tenths.
std::string TenthsText(int64_t tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

// The cast is undefined for values outside int32, so both limits are tested first. The negated
// comparison also catches NaN, which infinity times a dpi of 0 produces, and returns the lower
// limit.
int32_t ClampToInt32(double value) {
  if (!(value > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(value < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);  // truncates toward zero
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const PaperStyle* PaperStyleAt(int row) {
  return row >= 0 && row < kPaperStyleCount ? &kPaperStyles[row] : nullptr;
}

PixelSize PaperRowPixels(int row, int32_t dpi, const PaperDevices& devices, PixelSize current) {
  if (row == kScreenSizeRow) return devices.screen;
  if (row == kPrinterSizeRow) return devices.printer;
  const PaperStyle* style = PaperStyleAt(row);
  if (!style || style->width == 0) return current;
  // Multiplies before dividing to keep the fraction: Letter width at 300 dpi is 850 * 300 / 100 =
  // 2550.
  return PixelSize{int32_t(int64_t(style->width) * dpi / 100),
                   int32_t(int64_t(style->height) * dpi / 100)};
}

std::string FormatPaperLength(int32_t pixels, uint16_t unit, int32_t dpi) {
  if (pixels < 0) return "0";
  if (unit == kPaperUnitPixel) return std::to_string(pixels);
  if (dpi <= 0) return "0";
  const int64_t perInch = unit == kPaperUnitCm ? 254 : 100;  // millimetres or hundredths
  // Works in hundredths of the unit, then rounds to tenths: 2550 pixels at 300 dpi in centimetres
  // give 2159, then 2164 / 10 = 216, shown as 21.6.
  return TenthsText((int64_t(pixels) * perInch / dpi + 5) / 10);
}

double ReadLeadingNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  // The sign is handled apart from the digits because from_chars does not accept a plus.
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  // The span of the number: digits, an optional point and digits, and an
  // exponent only when digits follow its letter and sign.
  const char* begin = p;
  bool digits = false;
  for (; IsDigit(*p); ++p) digits = true;
  if (*p == '.')
    for (++p; IsDigit(*p); ++p) digits = true;
  if (!digits) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (IsDigit(*q)) {
      while (IsDigit(*q)) ++q;
      // Without exponent digits p stays before the letter, so "12e+" reads as 12.
      p = q;
    }
  }
  double value = 0;
  auto [end, error] = std::from_chars(begin, p, value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: which one shows in the exponent.
    const char* e = std::find_if(begin, p, [](char c) { return c == 'e' || c == 'E'; });
    // from_chars leaves value unchanged when out of range, so it is chosen here: 1e999 becomes
    // infinity, 1e-999 becomes 0.
    value = (e != p && e[1] == '-') ? 0.0 : std::numeric_limits<double>::infinity();
  }
  (void)end;
  return negative ? -value : value;
}

// Showing a length and reading it back can shift it: 2550 pixels at 300 dpi show as 21.6 cm, which
// reads as 2551.
int32_t TypedLengthPixels(const char* text, uint16_t unit, int32_t dpi) {
  const double x = ReadLeadingNumber(text);
  if (unit == kPaperUnitPixel) return ClampToInt32(x);
  if (unit == kPaperUnitCm) return ClampToInt32(x * dpi / 2.54);
  return ClampToInt32(x * dpi);
}

bool IsAcceptablePageSize(PixelSize size) {
  return size.width >= kSmallestScreen.width && size.height >= kSmallestScreen.height &&
         size.width <= kMaxPageSide && size.height <= kMaxPageSide && size.width >= 1 &&
         size.height >= 1;
}

}  // namespace tessaly
