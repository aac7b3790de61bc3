/*
 * Works out whole-pixel steps and scroll positions for a mark moved by keys, as pure functions
 * with no shared state. Each scroll function computes a wanted position, bounds it, then clamps it
 * so the view cannot move against the asked direction.
 */
#include "tools/mark_steps.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int32_t kLineGap = 2;  // pixels between lines a Shift+Up/Down step leaves

int16_t Clamp16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

int32_t ClientHeightOf(int32_t pageHeight, int32_t zoom) { return pageHeight * 100 / zoom; }

int32_t HorizontalArrowStep(int32_t h, bool shift) { return shift ? h : 1; }

int32_t VerticalArrowStep(int32_t h, bool shift) { return shift ? h + kLineGap : 1; }

bool RectWithinPage(const RECT& page, SIZE pageSize) {
  return page.left >= 0 && page.top >= 0 && page.right <= pageSize.cx && page.bottom <= pageSize.cy;
}

int16_t HalfViewDown(int16_t scrollY, int32_t viewRows, int32_t zoom, int32_t pageHeight) {
  const int32_t wanted = scrollY + (viewRows / 2) * zoom / 100;
  const int32_t limit = pageHeight - viewRows * zoom / 100;
  // The outer max holds the view still when limit lies above scrollY, as on a page shorter than
  // the view. From scrollY 0 with 401 rows, zoom 200 and page height 1000, wanted is 400 and limit
  // 198, giving 198.
  return Clamp16(std::max<int32_t>(scrollY, std::min(wanted, limit)));
}

int16_t ViewHeightDown(int16_t scrollY, int32_t clientRows, int32_t zoom, int32_t pageHeight) {
  const int32_t wanted = scrollY + clientRows * zoom / 100;
  const int32_t limit = pageHeight - clientRows * zoom / 100;
  return Clamp16(std::max<int32_t>(scrollY, std::min(wanted, limit)));
}

int16_t ViewHeightUp(int16_t scrollY, int32_t clientRows, int32_t zoom) {
  const int32_t wanted = scrollY - clientRows * zoom / 100;
  return Clamp16(std::min<int32_t>(scrollY, std::max(wanted, 0)));
}

}  // namespace tessaly
