// WM_SETFONT for controls: the widget shows the font a handle describes, as
// the drawing layer shows it (platform/gdi/font_qt.h), so a control's text
// and text drawn with TextOut in the same font look alike.
#pragma once

#include <QWidget>

#include "platform/base/handles.h"

namespace tessaly::control {

// Shows `font` in `widget` and its children (the application font for none
// or an unknown handle); repaints when `redraw`.
void ApplyFont(QWidget* widget, HFONT font, bool redraw);

}  // namespace tessaly::control
