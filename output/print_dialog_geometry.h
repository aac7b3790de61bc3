// The arithmetic of the Print dialog: showing and reading the margins, the
// positioning choices, and the preview, a small picture of the page image
// (the image box) on a picture of the paper (the paper box) that the user
// can drag. Printer measures are printer pixels; preview measures are the
// dialog's client pixels. Integer arithmetic with truncating division.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

namespace tessaly {

// What the dialog knows of the printer (from a device context made for the
// purpose). Without one, `valid` is false and every value 0.
struct PrinterMetrics {
  bool valid = false;
  int32_t horzRes = 0;
  int32_t vertRes = 0;
  int32_t logPixelsX = 0;
  int32_t logPixelsY = 0;
  int32_t printingOffsetX = 0;  // paper corner to printable area
  int32_t printingOffsetY = 0;
};

// The larger of the two resolutions (LOGPIXELSY on a tie).
int32_t MaxResolution(const PrinterMetrics& metrics);

// A margin as the boxes show it: Inch and Cm to one decimal, the decimal
// left out when it is 0, with "-" before a negative value; Pixel as the
// signed integer. `dpi` is the reference resolution (0 shows "0").
std::string FormatMargin(int32_t pixels, uint16_t unit, int32_t dpi);

// A typed margin (at most its first 9 characters count): inches x dpi or
// centimetres x dpi / 2.54 truncated, or a decimal integer of pixels; 0 for
// text that is not a number. Held within the 16-bit range.
int16_t ReadMargin(const char* text, uint16_t unit, int32_t dpi);

// The offsets OK stores: brought toward zero to a multiple of 8.
int16_t RoundOffsetToEight(int32_t offset);

// Positioning choices. Paper margin puts the image's corner on the paper's
// corner; the centres centre the image's width or height (W x maxRes / xDpi
// printer pixels) in HORZRES or VERTRES.
int16_t PaperMarginOffsetX(const PrinterMetrics& metrics);
int16_t PaperMarginOffsetY(const PrinterMetrics& metrics);
int16_t HorzCenterOffset(const PrinterMetrics& metrics, int32_t imageWidth, int32_t xDpi);
int16_t VertCenterOffset(const PrinterMetrics& metrics, int32_t imageHeight, int32_t yDpi);

// The preview: a letter-wide, legal-long sheet (8.5 x 14 inches, turned in
// landscape, when HORZRES > VERTRES) drawn in the paper box.
struct PreviewGeometry {
  bool landscape = false;
  RECT paperBox{};
  RECT topRuler{};
  RECT leftRuler{};
  int32_t paperWidth = 0;     // printer pixels
  int32_t paperHeight = 0;
  RECT printableFrame{};      // the printable area in the paper box
  int32_t imageWidth = 0;     // the page image in printer pixels
  int32_t imageHeight = 0;
  int32_t printingOffsetX = 0;
  int32_t printingOffsetY = 0;
};

struct PreviewInput {
  PrinterMetrics metrics;
  RECT paperBox{};      // its dialog-unit rectangle mapped to client pixels
  RECT topRuler{};
  RECT leftRuler{};
  int32_t clientBottom = 0;
  int32_t imageWidth = 0;   // W and H, image pixels
  int32_t imageHeight = 0;
  int32_t imgRes = 0;       // the larger of the image's resolutions
  int32_t fallbackDpi = 0;  // the reference resolution, for a printer without metrics
};

PreviewGeometry ComputePreview(const PreviewInput& input);

// Printer pixels to preview pixels, across and down.
int32_t PreviewScaleX(const PreviewGeometry& g, int32_t printerPixels);
int32_t PreviewScaleY(const PreviewGeometry& g, int32_t printerPixels);

// Where the image box stands for the given offsets.
RECT PreviewImageBox(const PreviewGeometry& g, int32_t offsetX, int32_t offsetY);

// The offsets a dragged image box stands for (whose top-left corner is at
// boxLeft, boxTop).
int16_t OffsetXForBox(const PreviewGeometry& g, int32_t boxLeft);
int16_t OffsetYForBox(const PreviewGeometry& g, int32_t boxTop);

// A point clamped into the paper box (right and bottom inclusive).
POINT ClampToPaperBox(const PreviewGeometry& g, POINT point);

// The ruler's tick positions from `start` over `length` pixels in `intervals`
// half inches: position i (1..intervals) = start + i x step + min(i,
// remainder), the remainder spread one pixel at a time over the first
// intervals.
std::vector<int32_t> RulerTickPositions(int32_t start, int32_t length, int32_t intervals);

// Half-inch intervals along the paper: (17, 28) upright, (28, 17) turned.
constexpr int32_t kPaperHalfInchesAcross = 17;
constexpr int32_t kPaperHalfInchesDown = 28;

}  // namespace tessaly
