// The current character attributes: new fields are created with them, opening
// a field loads them from it, the Character menu and the toolbox change them.
// One instance for the process (user-interface thread only).
#pragma once

#include <cstdint>
#include <string>

#include "document/process_globals.h"
#include "platform/base/logfont.h"

namespace tessaly {

struct CurrentAttributes {
  LOGFONT currentFont;             // lfHeight > 0 in reference pixels; weight 400 or 700
  int16_t currentPointSize = 0;    // points shown in the toolbox size box
  int16_t currentFaceIndex = 0;    // index of the face in the font list
  int16_t currentCharSpacing = 0;  // tenths of a point
  int16_t currentLineSpacing = 0;  // page pixels added to the font height per line
  int16_t defaultFontHeight = 0;   // height new fields start from
  std::string defaultFace;         // the "DefFont" setting as last read or written (<= 31 bytes)
};

CurrentAttributes& CurrentAttrs();

// Restores what a headless run starts with: Arial at 12 points for the
// reference resolution (Process().referenceDpi), regular weight, quality 2,
// both spacings 0, face index 0, default face Arial. The GUI's font list replaces the font
// from the reference device's metrics.
void ResetCurrentAttributes();

}  // namespace tessaly
