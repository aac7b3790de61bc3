/*
 * Rebuilds the current font from two sources: face and point size come from the profile settings,
 * while weight, style, character set and pitch come from the device metrics. The defaults are
 * stored first, because the font is then built from them.
 */
#include "tools/current_font.h"

#include <algorithm>
#include <string>

#include "document/current_attributes.h"
#include "platform/base/logfont.h"
#include "platform/base/profile.h"
#include "platform/base/string_resources.h"
#include "tools/font_units.h"

namespace tessaly {
namespace {

constexpr uint8_t kProofQuality = 2;

int16_t ToInt16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

std::string DefaultFaceSetting() {
  const char* fallback = StringText(kDefaultFaceString);
  char face[kLfFaceSize] = {};
  GetProfileString(kSettingsSection, kDefFontKey, fallback ? fallback : "Arial", face, sizeof face);
  return face;
}

}  // namespace

void ResetCurrentFont(const DeviceFontMetrics& metrics) {
  CurrentAttributes& attrs = CurrentAttrs();
  int32_t resolution = FontResolution();
  int64_t size = GetProfileInt(kSettingsSection, kDefSizeKey, kDefaultPointSize);
  attrs.defaultFace = DefaultFaceSetting();
  // Division truncates: 10 points at a resolution of 300 give 3000 / 72 = 41 pixels. The product
  // is 64-bit, so a huge setting saturates in ToInt16.
  attrs.defaultFontHeight = ToInt16(size * resolution / 72);

  LOGFONT font;
  font.lfHeight = attrs.defaultFontHeight;
  font.lfWeight = metrics.weight;
  font.lfItalic = metrics.italic;
  font.lfUnderline = metrics.underline;
  font.lfStrikeOut = metrics.strikeOut;
  font.lfCharSet = metrics.charSet;
  font.lfQuality = kProofQuality;
  font.lfPitchAndFamily = metrics.pitchAndFamily;
  SetFaceName(font, attrs.defaultFace);
  attrs.currentFont = font;
  // Derived from the stored height, not the setting, so it reflects any truncation or clamping
  // above.
  attrs.currentPointSize = ToInt16(PointsFromHeight(font.lfHeight, resolution));
}

}  // namespace tessaly
