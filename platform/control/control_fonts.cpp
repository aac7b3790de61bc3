/*
 * Turns a font handle into the QFont a widget shows, with one fallback for failed lookups.
 */
#include "platform/control/control_fonts_qt.h"

#include <QApplication>
#include <QFont>

#include "platform/gdi/font_qt.h"

namespace tessaly::control {

void ApplyFont(QWidget* widget, HFONT font, bool redraw) {
  QFont qt;
  widget->setFont(QtFontOf(font, &qt) ? qt : QApplication::font());
  if (redraw) widget->update();
}

}  // namespace tessaly::control
