// The paper styles of the Create New Form dialog and the arithmetic between
// page pixels at the reference resolution and the units the dialog shows.
//
// All lengths in pixels are pixels of the reference device at `dpi` dots per
// inch. Divisions truncate, as in the rest of the page arithmetic. A dpi of 0
// or less gives 0 wherever it would divide.
#pragma once

#include <cstdint>
#include <string>

namespace tessaly {

// Unit radio buttons of the dialog; the number is also the remembered unit.
constexpr uint16_t kPaperUnitInch = 600;
constexpr uint16_t kPaperUnitCm = 601;
constexpr uint16_t kPaperUnitPixel = 602;

struct PaperStyle {
  const char* text;  // the list row, as shown
  int16_t width;     // hundredths of an inch; 0 for the device and user rows
  int16_t height;
};

constexpr int kPaperStyleCount = 10;
constexpr int kScreenSizeRow = 7;   // the display's HORZRES x VERTRES
constexpr int kPrinterSizeRow = 8;  // the reference device's HORZRES x VERTRES
constexpr int kUserSizeRow = 9;     // typed in the size boxes

// Row 0..9 of the list; nullptr outside.
const PaperStyle* PaperStyleAt(int row);

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
};

// Device sizes the screen and printer rows take.
struct PaperDevices {
  PixelSize screen;
  PixelSize printer;
};

// The page size a row gives: the table rows scaled by dpi / 100, the device
// rows their device's size, the user row (and any other) `current`.
PixelSize PaperRowPixels(int row, int32_t dpi, const PaperDevices& devices, PixelSize current);

// How the dialog shows a length: Inch and Cm rounded to one decimal, the
// decimal left out when it is 0 ("8.5", "11", "21.6"); Pixel as the integer.
// Negative lengths show as "0".
std::string FormatPaperLength(int32_t pixels, uint16_t unit, int32_t dpi);

// The number at the start of `text`: leading blanks, a sign, digits with one
// optional decimal point and an optional exponent; reading stops at the first
// character that does not belong to it. 0 when there is no number. The point
// is always '.', whatever the process locale.
double ReadLeadingNumber(const char* text);

// A typed length in pixels: inches x dpi, centimetres x dpi / 2.54, or pixels,
// truncated toward zero and held within the int32 range.
int32_t TypedLengthPixels(const char* text, uint16_t unit, int32_t dpi);

// The smallest screen a new page must cover: the rule keeps pages from
// being smaller than a screen, and measured against today's much larger
// displays it would refuse every real paper size.
inline constexpr PixelSize kSmallestScreen{640, 480};

// A new page must cover kSmallestScreen (at least 640 x 480 pixels) and fit
// the page records (at most kMaxPageSide a side).
bool IsAcceptablePageSize(PixelSize size);

}  // namespace tessaly
