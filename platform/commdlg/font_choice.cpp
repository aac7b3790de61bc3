/*
 * Converts between LOGFONT heights in device units and font sizes in tenths of a point, so a font
 * can go into the dialog and come back.
 */
#include "platform/commdlg/font_choice.h"

#include <algorithm>
#include <cmath>

namespace tessaly {
namespace {

constexpr uint8_t kFixedPitch = 1;
constexpr uint8_t kVariablePitch = 2;

// Only ASCII letters are folded; other bytes must match exactly.
bool SameFace(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    return upper(x) == upper(y);
  });
}

}  // namespace

FontChoice ChoiceFromLogFont(const LOGFONT& font, int dpi, double emPerCell) {
  FontChoice choice;
  choice.face = std::string(FaceName(font));
  if (font.lfHeight != 0 && dpi > 0) {
    // At 96 dpi, height -16 gives 16 * 720 / 96 = 120 tenths. Height 20 with emPerCell 0.8 gives
    // the same em of 16.
    double em = font.lfHeight < 0 ? -double(font.lfHeight) : font.lfHeight * emPerCell;
    choice.pointTenths = std::max(1, int(std::lround(em * 720.0 / dpi)));
  }
  choice.weight = font.lfWeight > 0 ? font.lfWeight : 400;
  choice.italic = font.lfItalic != 0;
  choice.underline = font.lfUnderline != 0;
  choice.strikeOut = font.lfStrikeOut != 0;
  choice.fixedPitch = (font.lfPitchAndFamily & 0x03) == kFixedPitch;
  return choice;
}

LOGFONT LogFontFromChoice(const FontChoice& choice, const LOGFONT& base, int dpi, bool keepEffects) {
  LOGFONT font = base;
  long height = std::lround(double(choice.pointTenths) * dpi / 720.0);
  // Negative means em height: 120 tenths at 96 dpi give -16. The clamp keeps it within int16_t and
  // away from 0.
  font.lfHeight = int16_t(-std::clamp<long>(height, 1, 32767));
  font.lfWidth = 0;
  font.lfWeight = std::clamp<int16_t>(choice.weight, 1, 1000);
  font.lfItalic = choice.italic ? 1 : 0;
  if (keepEffects) {
    font.lfUnderline = choice.underline ? 1 : 0;
    font.lfStrikeOut = choice.strikeOut ? 1 : 0;
  }
  // The same face keeps the base's pitch and family.
  if (!SameFace(FaceName(base), choice.face))
    font.lfPitchAndFamily = choice.fixedPitch ? kFixedPitch : kVariablePitch;
  SetFaceName(font, choice.face);
  return font;
}

}  // namespace tessaly
