// Realising a LOGFONT as a Qt font: face resolution, the height semantics,
// logical metrics and per-character advances. Internal to platform/gdi.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <string>
#include <unordered_map>

#include "platform/base/logfont.h"
#include "platform/gdi/gdi_state_qt.h"
#include "platform/gdi/text.h"

namespace tessaly {

struct RealizedFont {
  QFont font;              // the resolved family, weight and style
  QRawFont raw;            // at emLogical pixels
  double emLogical = 16;   // character height in logical units
  TEXTMETRIC metrics;      // logical units
  std::string faceName;    // what GetTextFace reports
  std::array<int16_t, 256> latinAdvance{};  // advances of U+0000..U+00FF, -1 = not yet measured
  std::unordered_map<char16_t, int16_t> otherAdvance;
  QRawFont deviceRaw;      // last device size used for drawing
  double deviceEm = -1;

  // Logical advance of one character (rounded at the logical size).
  int advance(char16_t ch);
  // True when the font has a glyph for `ch` (else drawing falls back to Qt's font merging).
  const QRawFont& atDeviceSize(double em);
};

// The family a face name resolves to and the name reported for it.
struct ResolvedFace {
  QString family;
  std::string reported;
  uint8_t family4 = FF_SWISS;  // FF_* of the face
  bool fixedPitch = false;
};
ResolvedFace ResolveFace(std::string_view face, uint8_t pitchAndFamily);

// The realisation of a font object (made on first use).
RealizedFont& Realize(FontObject& font, int dpi);
// The context's selected font, realised.
RealizedFont* SelectedFont(DeviceContext& c);

}  // namespace tessaly
