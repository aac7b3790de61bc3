// The RCDATA resources: "SHOWFONT", the LOGFONT of the status bar and the
// character bar, and "FLIPDATA", the bit-reversal table of the half turn.
#include <vector>

#include "platform/base/logfont.h"
#include "platform/base/resource_registry.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

std::vector<uint8_t> UiFontBytes() {
  LOGFONT font;
  font.lfHeight = 12;
  font.lfWeight = 400;
  font.lfCharSet = 0;         // ANSI
  font.lfOutPrecision = 4;    // OUT_TT_PRECIS
  font.lfClipPrecision = 2;   // CLIP_STROKE_PRECIS
  font.lfQuality = 2;         // PROOF_QUALITY
  font.lfPitchAndFamily = 0x36;  // family bits 0x30, pitch bits 6, as stored
  SetFaceName(font, "MS Sans Serif");
  std::vector<uint8_t> bytes(kLogFontSize);
  EncodeLogFont(font, bytes);
  return bytes;
}

// Entry i is the byte i with its bits in reverse order; the second half of
// the block is zero and unused.
std::vector<uint8_t> FlipTableBytes() {
  std::vector<uint8_t> bytes(512, 0);
  for (int i = 0; i < 256; ++i) {
    uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (i & (1 << bit)) reversed |= static_cast<uint8_t>(0x80 >> bit);
    }
    bytes[static_cast<size_t>(i)] = reversed;
  }
  return bytes;
}

}  // namespace

void RegisterProgramRcData() {
  RegisterRcDataResource(kUiFontName, UiFontBytes());
  RegisterRcDataResource(kFlipTableName, FlipTableBytes());
}

}  // namespace tessaly
