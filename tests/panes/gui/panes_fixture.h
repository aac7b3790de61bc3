// The real program started headless on a drawn page, for the tests of the
// rulers, the page overview and the guide lines: what a window shows, read
// back pixel by pixel, and mouse input into any window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "tests/tools/gui/filling_fixture.h"

namespace tessaly::test {

inline constexpr uint32_t kShownBlack = 0x000000;
inline constexpr uint32_t kShownWhite = 0xFFFFFF;
inline constexpr uint32_t kShownRed = 0xFF0000;

// A window's client area as it shows now, 0xRRGGBB, rows top first.
struct WindowShot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  int count(uint32_t colour) const;
};

class PanesTest : public FillingTest {
protected:
  // Starts on a blank `width` x `height` page at `dpi` in an 800 x 600 main
  // client area, with the toolbox and rulers.
  void StartOnBlankPage(int width, int height, int16_t dpi = 300, const std::string& settings = "");
  static WindowShot ShotOf(HWND window);
  // Press, moves in `steps`, release, all in `window`'s client pixels (the
  // platform sends them to the capture when there is one).
  void Drag(HWND window, POINT from, POINT to, int steps = 3);
  void Click(HWND window, POINT at);
};

}  // namespace tessaly::test
