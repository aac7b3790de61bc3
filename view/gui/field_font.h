// The font a field's text is drawn with in the form view.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/logfont.h"

namespace tessaly {

// Creates the font of `font` for `dc` (heights are logical units of dc).
// When the face is an ordinary one (its name starts with neither '@' nor a
// byte of 128 or above) and the cell height the context gives differs from
// lfHeight by more than 4, the font is made again with character set 255,
// quality 1 and a family that asks for a scalable face (0x32 for a face with
// bit 0x20 of lfPitchAndFamily set, 0x12 when bits 0x50 are set, else as
// given), so a raster face the size does not exist in is replaced. The
// context's selected font is as before on return. The caller owns the
// returned font (DeleteObject); 0 when it cannot be created.
HFONT CreateFieldFont(HDC dc, const LOGFONT& font);

}  // namespace tessaly
