// The Qt seam for showing a font object's text in a Qt widget (controls'
// WM_SETFONT), so a widget's text and TextOut on a window context agree.
// For platform code only.
#pragma once

#include <QFont>

#include "platform/base/handles.h"

namespace tessaly {

// The Qt font for showing text of `font` on the display, realised as TextOut
// on a window context realises it: the same face substitution (a Windows
// face shows as its installed metric-compatible face), weight and italic,
// and the same em (lfHeight < 0: -lfHeight pixels; > 0: the em whose cell
// is lfHeight pixels; 0: a 16-pixel cell), plus underline and strike-out.
// A whole-pixel em is set as a pixel size, a fractional one as the point
// size giving that em at the screen's resolution. Stock fonts count. False,
// leaving *out alone, for a handle that names no font.
bool QtFontOf(HFONT font, QFont* out);

}  // namespace tessaly
