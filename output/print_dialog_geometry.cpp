/*
 * Converts between margin text, printer pixels and the preview's client pixels. ComputePreview
 * turns printer metrics and dialog rectangles into a PreviewGeometry, from which PreviewImageBox
 * places the image, OffsetXForBox and OffsetYForBox read a dragged box back, and ClampToPaperBox
 * limits a point, so the geometry has to be computed before these are called. Nothing is kept
 * between calls; results stored in 16-bit offsets or rectangles saturate instead of wrapping.
 */
#include "output/print_dialog_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "document/new_form_paper.h"
#include "output/print_settings.h"

namespace tessaly {
namespace {

constexpr int kMarginTextLimit = 9;
// The preview's sheet: 8.5 x 14 inches, as 2550 x 4200 pixels at 300 dpi.
constexpr int32_t kSheetShortSide = 2550;
constexpr int32_t kSheetLongSide = 4200;
constexpr int32_t kSheetDpi = 300;
// A turned sheet's box keeps the box's width and 85/140 of it as its height.
constexpr int32_t kTurnedHeightPart = 85;
constexpr int32_t kTurnedWidthPart = 140;

// A plain int32_t argument would be ambiguous between this overload and the double one, hence the
// int64_t casts at the calls.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

int16_t Clamp16(double v) {
  // NaN would pass through std::clamp, and converting it to an integer is undefined.
  if (std::isnan(v)) return 0;
  return static_cast<int16_t>(std::clamp(std::trunc(v), double(INT16_MIN), double(INT16_MAX)));
}

std::string TenthsText(int64_t tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

// A decimal integer at the start of the text: blanks, a sign, digits.
int64_t ReadLeadingInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  int64_t value = 0;
  // Stops once the value passes INT32_MAX, so a long run of digits cannot overflow 64 bits.
  for (; *p >= '0' && *p <= '9' && value <= INT32_MAX; ++p) value = value * 10 + (*p - '0');
  return negative ? -value : value;
}

RECT MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return RECT{Clamp16(int64_t(left)), Clamp16(int64_t(top)), Clamp16(int64_t(right)), Clamp16(int64_t(bottom))};
}

}  // namespace

int32_t MaxResolution(const PrinterMetrics& metrics) {
  return metrics.logPixelsX > metrics.logPixelsY ? metrics.logPixelsX : metrics.logPixelsY;
}

std::string FormatMargin(int32_t pixels, uint16_t unit, int32_t dpi) {
  if (unit == kUnitPixel) return std::to_string(pixels);
  if (dpi <= 0) return "0";
  const int64_t magnitude = std::llabs(int64_t(pixels));
  const int64_t perInch = unit == kUnitCm ? 254 : 100;  // tenths of millimetres, hundredths of inches
  // Adding 5 before dividing by 10 rounds to the nearest tenth: 455 pixels at 300 dpi are 151
  // hundredths of an inch, and 156 / 10 = 15 is shown as 1.5.
  const std::string text = TenthsText((magnitude * perInch / dpi + 5) / 10);
  return pixels < 0 ? "-" + text : text;
}

int16_t ReadMargin(const char* text, uint16_t unit, int32_t dpi) {
  char typed[kMarginTextLimit + 1] = {};
  // The buffer is zeroed and one longer than the limit, so text cut at 9 characters still ends in
  // a null.
  std::strncpy(typed, text, kMarginTextLimit);
  if (unit == kUnitPixel) return Clamp16(ReadLeadingInteger(typed));
  const double number = ReadLeadingNumber(typed);
  if (unit == kUnitCm) return Clamp16(number * dpi / 2.54);
  return Clamp16(number * dpi);
}

int16_t RoundOffsetToEight(int32_t offset) { return Clamp16(int64_t(offset / 8 * 8)); }

// Offsets count from the printable area's corner, so reaching the paper's corner takes the negated
// distance between the two.
int16_t PaperMarginOffsetX(const PrinterMetrics& metrics) { return Clamp16(-int64_t(metrics.printingOffsetX)); }
int16_t PaperMarginOffsetY(const PrinterMetrics& metrics) { return Clamp16(-int64_t(metrics.printingOffsetY)); }

int16_t HorzCenterOffset(const PrinterMetrics& metrics, int32_t imageWidth, int32_t xDpi) {
  if (xDpi <= 0) return 0;
  // An image wider than the printable area gets a negative offset: 1700 pixels at 200 dpi cover
  // 2550 on a 300 dpi printer, and within 2400 that gives -75.
  return Clamp16((int64_t(metrics.horzRes) - int64_t(imageWidth) * MaxResolution(metrics) / xDpi) / 2);
}

int16_t VertCenterOffset(const PrinterMetrics& metrics, int32_t imageHeight, int32_t yDpi) {
  if (yDpi <= 0) return 0;
  return Clamp16((int64_t(metrics.vertRes) - int64_t(imageHeight) * MaxResolution(metrics) / yDpi) / 2);
}

PreviewGeometry ComputePreview(const PreviewInput& in) {
  PreviewGeometry g;
  PrinterMetrics m = in.metrics;
  if (!m.valid) {
    // No printer: a sheet at the reference resolution, no printable area.
    m = PrinterMetrics{};
    // horzRes and vertRes stay 0, so the sheet counts as upright and the printable frame shrinks
    // to a point at the paper box's corner.
    m.logPixelsX = m.logPixelsY = in.fallbackDpi > 0 ? in.fallbackDpi : kSheetDpi;
  }
  g.landscape = m.horzRes > m.vertRes;
  g.paperBox = in.paperBox;
  if (g.landscape) {
    g.paperBox.bottom = Clamp16(int64_t(g.paperBox.top) +
                                int64_t(g.paperBox.right - g.paperBox.left) * kTurnedHeightPart / kTurnedWidthPart);
  } else {
    g.paperBox.bottom = Clamp16(int64_t(in.clientBottom));
  }
  g.topRuler = in.topRuler;
  g.leftRuler = in.leftRuler;
  g.leftRuler.bottom = g.paperBox.bottom;
  if (g.landscape) {
    g.paperWidth = m.logPixelsY * kSheetLongSide / kSheetDpi;
    g.paperHeight = m.logPixelsX * kSheetShortSide / kSheetDpi;
  } else {
    g.paperWidth = m.logPixelsX * kSheetShortSide / kSheetDpi;
    g.paperHeight = m.logPixelsY * kSheetLongSide / kSheetDpi;
  }
  g.printingOffsetX = m.printingOffsetX;
  g.printingOffsetY = m.printingOffsetY;
  // The scale functions read paperBox, paperWidth and paperHeight from the partly filled g, so
  // those must be set before this point.
  const int32_t originX = g.paperBox.left + PreviewScaleX(g, m.printingOffsetX);
  const int32_t originY = g.paperBox.top + PreviewScaleY(g, m.printingOffsetY);
  g.printableFrame = MakeRect(originX, originY, originX + PreviewScaleX(g, m.horzRes),
                              originY + PreviewScaleY(g, m.vertRes));
  if (in.imgRes > 0) {
    const int32_t maxRes = MaxResolution(m);
    g.imageWidth = int32_t(int64_t(in.imageWidth) * maxRes / in.imgRes);
    g.imageHeight = int32_t(int64_t(in.imageHeight) * maxRes / in.imgRes);
  }
  return g;
}

int32_t PreviewScaleX(const PreviewGeometry& g, int32_t printerPixels) {
  if (g.paperWidth <= 0) return 0;
  // The + 1 counts the box's right edge as part of it: a box from 0 to 84 is 85 wide, so 300 of
  // 2550 printer pixels become 10.
  return int32_t(int64_t(printerPixels) * (g.paperBox.right - g.paperBox.left + 1) / g.paperWidth);
}

int32_t PreviewScaleY(const PreviewGeometry& g, int32_t printerPixels) {
  if (g.paperHeight <= 0) return 0;
  return int32_t(int64_t(printerPixels) * (g.paperBox.bottom - g.paperBox.top + 1) / g.paperHeight);
}

RECT PreviewImageBox(const PreviewGeometry& g, int32_t offsetX, int32_t offsetY) {
  const int32_t left = g.printableFrame.left + PreviewScaleX(g, offsetX);
  const int32_t top = g.printableFrame.top + PreviewScaleY(g, offsetY);
  return MakeRect(left, top, left + PreviewScaleX(g, g.imageWidth), top + PreviewScaleY(g, g.imageHeight));
}

int16_t OffsetXForBox(const PreviewGeometry& g, int32_t boxLeft) {
  const int32_t boxWidth = g.paperBox.right - g.paperBox.left;
  if (boxWidth <= 0) return 0;
  // Takes off the printable area's start, which PreviewImageBox adds through printableFrame; a box
  // left of that start gives a negative offset.
  const int64_t shift = int64_t(boxLeft) - g.paperBox.left - PreviewScaleX(g, g.printingOffsetX);
  return Clamp16(shift * g.paperWidth / boxWidth);
}

int16_t OffsetYForBox(const PreviewGeometry& g, int32_t boxTop) {
  const int32_t boxHeight = g.paperBox.bottom - g.paperBox.top;
  if (boxHeight <= 0) return 0;
  const int64_t shift = int64_t(boxTop) - g.paperBox.top - PreviewScaleY(g, g.printingOffsetY);
  return Clamp16(shift * g.paperHeight / boxHeight);
}

POINT ClampToPaperBox(const PreviewGeometry& g, POINT point) {
  point.x = std::clamp(point.x, g.paperBox.left, g.paperBox.right);
  point.y = std::clamp(point.y, g.paperBox.top, g.paperBox.bottom);
  return point;
}

std::vector<int32_t> RulerTickPositions(int32_t start, int32_t length, int32_t intervals) {
  std::vector<int32_t> positions;
  if (intervals <= 0) return positions;
  const int32_t step = length / intervals;
  const int32_t remainder = length % intervals;
  // The last tick lands exactly on start + length: from 0, length 10 in 4 intervals has step 2 and
  // remainder 2, giving 3, 6, 8 and 10.
  for (int32_t i = 1; i <= intervals; ++i) positions.push_back(start + i * step + std::min(i, remainder));
  return positions;
}

}  // namespace tessaly
