// The field texts on a printer, in black, with the text routines of the
// form view (view/gui/field_text.h).
#pragma once

#include <cstdint>

#include "document/field_record.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Every live text field in list order. With scale 0 the rectangles and font
// heights stay page-image pixels (the context's mapping scales them); with a
// scale (the printer's resolution) a copy of each field is scaled by
// scale / imgRes (RoundDiv) and drawn when its rectangle, shifted by (dx,
// dy), meets `clip`. Fields of other kinds than text are not printed, as the
// view does not show them.
void DrawFieldTexts(HDC dc, const RECT& clip, int dx, int dy, int32_t scale);

// One field's text at its rectangle shifted by (dx, dy), in its own font
// (made from its LOGFONT as it is), black, transparent; nothing without text.
void DrawFieldText(HDC dc, const FieldRecord& field, int dx, int dy);

}  // namespace tessaly
