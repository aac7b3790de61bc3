// What to print and where: kept between Print commands for the program's
// lifetime, never saved; edited by the Print dialog. Offsets are printer
// pixels from the origin of the printable area (the device's coordinate
// origin) to the page image's top-left corner; negative values cut off the
// image's first columns or rows.
#pragma once

#include <cstdint>

namespace tessaly {

// Radio buttons of the Print dialog; their numbers are the stored values.
constexpr uint16_t kModeFormAndText = 664;
constexpr uint16_t kModeFormOnly = 665;
constexpr uint16_t kModeTextOnly = 666;

constexpr uint16_t kOptionPaperMargin = 604;
constexpr uint16_t kOptionPrintMargin = 605;
constexpr uint16_t kOptionHorzCenter = 606;
constexpr uint16_t kOptionVertCenter = 607;

constexpr uint16_t kUnitInch = 600;
constexpr uint16_t kUnitCm = 601;
constexpr uint16_t kUnitPixel = 602;

// What PrintPage renders: mode - 664.
enum class PrintMode : int { FormAndText = 0, FormOnly = 1, TextOnly = 2 };

struct PrintSettings {
  uint16_t mode = kModeFormAndText;
  uint16_t option = kOptionPrintMargin;  // last positioning choice
  uint16_t unit = kUnitInch;             // of the margin boxes
  int16_t printOffsetX = 0;
  int16_t printOffsetY = 0;
};

PrintSettings& CurrentPrintSettings();
void ResetPrintSettings();

inline PrintMode PrintModeOf(uint16_t mode) { return static_cast<PrintMode>(mode - kModeFormAndText); }

// Whether a mode draws the page image, and the field texts.
inline bool DrawsImage(PrintMode mode) { return mode != PrintMode::TextOnly; }
inline bool DrawsTexts(PrintMode mode) { return mode != PrintMode::FormOnly; }

}  // namespace tessaly
