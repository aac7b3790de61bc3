/*
 * Gives the pane tests their start page, pixel copies of windows and mouse input. A shot is copied
 * through a Canvas so that it can be read after the window changes. The input helpers pump
 * messages between steps, so a window has handled one step before the next arrives.
 */
#include "tests/panes/gui/panes_fixture.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tests/platform/support/qt_input.h"
#include "tests/view/gui/paint_test_support.h"

namespace tessaly::test {

int WindowShot::count(uint32_t colour) const { return int(std::count(pixels.begin(), pixels.end(), colour)); }

void PanesTest::StartOnBlankPage(int width, int height, int16_t dpi, const std::string& settings) {
  ASSERT_TRUE(StartOnPage(MakeBlankPage(width, height), dpi, settings));
  SetMainClientSize(800, 600);
  Pump();
}

WindowShot PanesTest::ShotOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  WindowShot shot;
  shot.width = client.right;
  shot.height = client.bottom;
  // A window without a client area gives a shot with no pixels, on which at() must not be called.
  if (shot.width <= 0 || shot.height <= 0) return shot;
  Canvas canvas(shot.width, shot.height);
  HDC dc = GetDC(window);
  BitBlt(canvas.dc, 0, 0, shot.width, shot.height, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  shot.pixels = canvas.Pixels();
  return shot;
}

void PanesTest::Drag(HWND window, POINT from, POINT to, int steps) {
  MoveMouse(window, from.x, from.y);
  PressMouse(window, from.x, from.y);
  Pump();
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing makes the last step land exactly on `to`: from 0 to 10 in three
    // steps goes 3, 6, 10.
    MoveMouse(window, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, Qt::LeftButton);
    Pump();
  }
  ReleaseMouse(window, to.x, to.y);
  Pump();
}

// With zero steps the loop is skipped, so no move comes between press and release.
void PanesTest::Click(HWND window, POINT at) { Drag(window, at, at, 0); }

}  // namespace tessaly::test
