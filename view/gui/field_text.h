// Drawing a field's text, on the form view and on the printer, and sizing a
// field to its text. Coordinates are logical units of the context: page
// pixels on the view (its mapping scales the text) and printer pixels when
// printing. Texts are bytes; a byte with its high bit set starts a two-byte
// character (view/field_chars.h).
#pragma once

#include <cstdint>

#include "document/field_record.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr int kTextColourView = 0;   // red, the view
constexpr int kTextColourPrint = 1;  // black, printing

// The text in one line with the selected font, its cell standing on the
// rectangle's bottom edge from left + 1, spread (or squeezed) by a character
// extra of (field width - text width) / characters, less 1 when the text is
// wider than the field. Nothing for length <= 0. Text colour and character
// extra are as before on return; the background mode is the caller's.
void DrawTextLine(HDC dc, const char* text, int length, const RECT& rect, int colourMode);

// The text top to bottom from (left, top), one character per step of
// tmHeight + spacing: two-byte characters at the left edge, single-byte ones
// centred in the widest character cell. Stops after `length` bytes or at a
// NUL; a lead byte without its second byte ends the column. Nothing for
// length <= 0.
void DrawTextColumn(HDC dc, const char* text, int length, const RECT& rect, int colourMode, int spacing);

// One field's text in the view's colour, in its own font (CreateFieldFont),
// transparent, column or line by its vertical flag. The length drawn is the
// record's text length, kept within the block's NUL-terminated text (a
// length read from a file never reaches past it). Nothing without a text
// block or when the font cannot be made.
void DrawField(HDC dc, const FieldRecord& record);

// DrawField for every live text field ('A') with a text block whose
// rectangle meets `pageRect`, in list order (later fields over earlier).
void DrawAllFields(HDC dc, const RECT& pageRect);

// Sets record.rect's right and bottom from its text measured on `ic` (the
// reference device) in the record's font: horizontally with a character
// extra of charSpacing x referenceDpi / 720, the text's extent; vertically
// tmMaxCharWidth + 2 wide (the width of the two-byte sample 0xB1 0x71 + 2
// when the text holds two-byte characters) and (tmHeight + charSpacing) per
// character high. Nothing changes without a text block or font.
void FitFieldToText(HDC ic, FieldRecord& record);

}  // namespace tessaly
