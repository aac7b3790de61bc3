/*
 * Creates a font, measures it on the target context and, when an ordinary face comes out too far
 * from the requested height, replaces it with one that asks for a scalable face.
 */
#include "view/gui/field_font.h"

#include <cstdlib>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"

namespace tessaly {
namespace {

constexpr int kHeightTolerance = 4;

bool OrdinaryFace(const LOGFONT& font) {
  uint8_t first = static_cast<uint8_t>(font.lfFaceName[0]);
  return first != '@' && first < 128;
}

uint8_t ScalablePitchAndFamily(uint8_t pitchAndFamily) {
  if (pitchAndFamily & 0x20) return 0x32;
  if ((pitchAndFamily & 0x50) == 0x50) return 0x12;
  return pitchAndFamily;
}

int CellHeight(HDC dc, HFONT font) {
  HFONT previous = SelectObject(dc, font);
  TEXTMETRIC metrics;
  bool ok = GetTextMetrics(dc, &metrics);
  // The font must leave the context here, because CreateFieldFont may delete it next.
  SelectObject(dc, previous);
  return ok ? metrics.tmHeight : 0;
}

}  // namespace

HFONT CreateFieldFont(HDC dc, const LOGFONT& font) {
  HFONT created = CreateFontIndirect(&font);
  if (IsNull(created)) return created;
  // For a requested height of 20, cells of 16 to 24 pass; a failed measurement reads as 0 and
  // leads to the second try.
  if (!OrdinaryFace(font) || std::abs(CellHeight(dc, created) - font.lfHeight) <= kHeightTolerance) return created;
  DeleteObject(created);
  LOGFONT retry = font;
  retry.lfCharSet = 255;
  retry.lfQuality = 1;
  retry.lfPitchAndFamily = ScalablePitchAndFamily(font.lfPitchAndFamily);
  return CreateFontIndirect(&retry);
}

}  // namespace tessaly
