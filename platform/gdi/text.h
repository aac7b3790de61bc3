// Fonts and text on a device context. Texts are bytes in the ANSI code page
// (platform/base/code_page.h); a two-byte character counts as one character.
//
// Font heights (LOGFONT lfHeight) are logical units of the context the font
// is used on, so text scales with the mapping: lfHeight > 0 asks for that
// cell height (ascent + descent), lfHeight < 0 for that character height (the
// em: cell height minus internal leading), 0 for the default (cell 16). Faces
// are matched by name ignoring case; the core Windows faces map to the
// metric-compatible Liberation faces (Arial, Helvetica, MS Sans Serif,
// Helv, System -> Liberation Sans; Times New Roman, Times, Tms Rmn, MS Serif ->
// Liberation Serif; Courier New, Courier -> Liberation Mono); an unknown face
// falls back by family (FF_ROMAN serif, FF_MODERN or fixed pitch mono, else sans).
//
// Metrics and extents are logical units. A character's advance is its
// rounded advance at the logical size, plus the character extra; TextOut
// places every character where GetTextExtent counts it, so measured and
// drawn text agree. Text is drawn in the text colour (no mix mode); in
// OPAQUE mode the text cell is first filled with the background colour.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/logfont.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_constants.h"

namespace tessaly {

struct TEXTMETRIC {
  int16_t tmHeight = 0;
  int16_t tmAscent = 0;
  int16_t tmDescent = 0;
  int16_t tmInternalLeading = 0;
  int16_t tmExternalLeading = 0;
  int16_t tmAveCharWidth = 0;
  int16_t tmMaxCharWidth = 0;
  int16_t tmWeight = 0;
  uint8_t tmItalic = 0;
  uint8_t tmUnderlined = 0;
  uint8_t tmStruckOut = 0;
  uint8_t tmFirstChar = 0x20;
  uint8_t tmLastChar = 0xFF;
  uint8_t tmDefaultChar = 0x80;
  uint8_t tmBreakChar = 0x20;
  uint8_t tmPitchAndFamily = 0;  // TMPF_* bits | family (TMPF_FIXED_PITCH set = variable pitch)
  uint8_t tmCharSet = 0;
  int16_t tmOverhang = 0;
  int16_t tmDigitizedAspectX = 96;
  int16_t tmDigitizedAspectY = 96;
};

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

// Win16 GetTextExtent: MAKELONG(width, height) of the first `count` bytes,
// the character extra included once per character; 0 on failure.
uint32_t GetTextExtent(HDC dc, const char* text, int count);
bool GetTextExtentPoint(HDC dc, const char* text, int count, SIZE* size);

int SetTextCharacterExtra(HDC dc, int extra);  // logical units; the previous value
int GetTextCharacterExtra(HDC dc);

// (x, y) is the top-left corner of the text cell.
bool TextOut(HDC dc, int x, int y, const char* text, int count);
// ETO_OPAQUE fills `rect` with the background colour first; ETO_CLIPPED clips
// the text to `rect`. `dx` (may be null) gives each character's advance.
bool ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const int16_t* dx);
// Text in a rectangle: DT_SINGLELINE (else lines split at "\r\n"/"\n", and
// with DT_WORDBREAK wrapped at spaces), DT_LEFT/DT_CENTER/DT_RIGHT,
// DT_TOP/DT_VCENTER/DT_BOTTOM (the last two with DT_SINGLELINE), DT_NOCLIP,
// DT_CALCRECT (sets rect's right and bottom, draws nothing), and "&" marking
// the next character underlined ("&&" is "&") unless DT_NOPREFIX. count -1 =
// up to the NUL. The height of the text, 0 on failure.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);

// The selected font's face name, NUL-terminated within `count` bytes; the
// bytes copied without the NUL.
int GetTextFace(HDC dc, int count, char* face);

// The callback gets a font's LOGFONT (heights logical units of the context),
// its TEXTMETRIC, its type (RASTER_FONTTYPE, TRUETYPE_FONTTYPE, DEVICE_FONTTYPE
// bits) and `data`; returning 0 stops the enumeration.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, void* data);
// face == null: one font per face (the system's families plus the core
// Windows faces whose substitutes are installed). A face name: that face's
// fonts: for a scalable face its regular, bold, italic and bold italic
// styles; for a raster face one per available height. The last callback
// value (0 when there was no call or no such face).
int EnumFonts(HDC dc, const char* face, FONTENUMPROC callback, void* data);

}  // namespace tessaly
