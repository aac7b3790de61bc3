/*
 * Turns a font handle into a QFont for widgets, using the realisation that drawing shares and
 * adding the size and line attributes to a copy.
 */
#include "platform/gdi/font_qt.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/gdi_font_qt.h"

namespace tessaly {

namespace {

// Falls back to 96 when there is no application object, no screen or no positive resolution, so
// the division in QtFontOf never meets zero.
double ScreenDpiY() {
  QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
  double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 0;
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace

bool QtFontOf(HFONT font, QFont* out) {
  FontObject* object = FontOf(font);
  if (object == nullptr || out == nullptr) return false;
  RealizedFont& realized = Realize(*object, DisplayDeviceCaps().logPixelsY);
  // A copy, because the realisation is shared through the cache and must not pick up this caller's
  // size or underline.
  QFont qt = realized.font;
  const double em = std::max(realized.emLogical, 1.0);
  if (em == std::round(em)) {
    qt.setPixelSize(static_cast<int>(em));
  } else {
    // Pixel sizes are whole numbers in QFont, so an em of 12.5 at 96 dots per inch is set as 9.375
    // points.
    qt.setPointSizeF(em * 72.0 / ScreenDpiY());
  }
  qt.setUnderline(object->logFont.lfUnderline != 0);
  qt.setStrikeOut(object->logFont.lfStrikeOut != 0);
  *out = qt;
  return true;
}

}  // namespace tessaly
