// What the user picks in the font dialog, and its conversion from and to the
// LOGFONT the caller gives and gets back. No Qt here.
//
// Heights are logical units of a device with `dpi` pixels per inch
// vertically; points are counted in tenths. A negative lfHeight is the
// character height (the em), so points = -lfHeight * 72 / dpi; a positive
// lfHeight is the cell height, whose em the caller finds from the face's
// metrics (`emPerCell`, em / cell height) before calling here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/logfont.h"

namespace tessaly {

struct FontChoice {
  std::string face;           // bytes in the ANSI code page
  int pointTenths = 120;      // 12 points
  int16_t weight = 400;       // 100 to 900; 400 regular, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool fixedPitch = false;    // every character as wide as the others
};

// The choice a dialog opens with for `font`. lfHeight 0 gives 12 points.
FontChoice ChoiceFromLogFont(const LOGFONT& font, int dpi, double emPerCell = 1.0);

// The LOGFONT for `choice`: lfHeight = -(points * dpi / 72) rounded to the
// nearest unit (at least 1 unit), lfWidth 0, weight, italic, underline,
// strike-out and face from the choice (the face cut to 31 bytes). The other
// members come from `base`, except that a face other than base's (compared
// ignoring ASCII case) gets the pitch of the choice with no family. When
// `keepEffects` is false, underline and strike-out stay as in `base` (the
// dialog did not offer them).
LOGFONT LogFontFromChoice(const FontChoice& choice, const LOGFONT& base, int dpi, bool keepEffects = true);

}  // namespace tessaly
