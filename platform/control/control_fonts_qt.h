// WM_SETFONT for controls: the widget shows the font a handle describes.
#pragma once

#include <QFont>
#include <QWidget>

#include "platform/base/handles.h"

namespace tessaly::control {

// The screen font for `font`'s LOGFONT: face by name (the font system
// substitutes a missing face), weight, italic, underline, strike-out; a
// negative lfHeight is the character height in pixels, a positive one the
// cell height. False for a handle that names no font.
bool QtFontFor(HFONT font, QFont* out);

// Shows `font` in `widget` and its children (the application font for none
// or an unknown handle); repaints when `redraw`.
void ApplyFont(QWidget* widget, HFONT font, bool redraw);

}  // namespace tessaly::control
