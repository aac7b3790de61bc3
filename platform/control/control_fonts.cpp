#include "platform/control/control_fonts_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <cstdlib>
#include <string>

#include "platform/base/logfont.h"
#include "platform/control/control_text_qt.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly::control {

bool QtFontFor(HFONT font, QFont* out) {
  LOGFONT lf;
  if (IsNull(font) || GetObject(ToGdiObject(font), static_cast<int>(sizeof lf), &lf) == 0) return false;
  QFont qt(ToQString(FaceName(lf)));
  int height = std::abs(lf.lfHeight);
  if (height == 0) height = QFontMetrics(QApplication::font()).height();
  qt.setPixelSize(height);
  if (lf.lfHeight > 0) {
    // A positive height is the whole cell: shrink the em until the cell fits.
    int cell = QFontMetrics(qt).height();
    if (cell > height) qt.setPixelSize(std::max(1, height * height / cell));
  }
  qt.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
  qt.setItalic(lf.lfItalic != 0);
  qt.setUnderline(lf.lfUnderline != 0);
  qt.setStrikeOut(lf.lfStrikeOut != 0);
  *out = qt;
  return true;
}

void ApplyFont(QWidget* widget, HFONT font, bool redraw) {
  QFont qt;
  widget->setFont(QtFontFor(font, &qt) ? qt : QApplication::font());
  if (redraw) widget->update();
}

}  // namespace tessaly::control
