#include "view/guide_lines.h"

#include <cstdlib>

#include "platform/base/state_reset.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

int16_t ClientRowOf(int16_t pageRow, SIZE client, const ViewState& view) {
  POINT p{0, pageRow};
  MapPageClient(&p, 1, kPageToClient, 1, client, view);
  return p.y;
}

int16_t ClientColumnOf(int16_t pageColumn, SIZE client, const ViewState& view) {
  POINT p{pageColumn, 0};
  MapPageClient(&p, 1, kPageToClient, 1, client, view);
  return p.x;
}

void OffsetRect(RECT& r, int32_t dx, int32_t dy) {
  r.left = SaturateToInt16(r.left + dx);
  r.right = SaturateToInt16(r.right + dx);
  r.top = SaturateToInt16(r.top + dy);
  r.bottom = SaturateToInt16(r.bottom + dy);
}

}  // namespace

GuideLines& Guides() {
  static GuideLines instance;
  return instance;
}

void ResetGuideLines() { Guides() = GuideLines{}; }

bool SnapToGuides(RECT& rect, int kinds, SIZE client, const ViewState& view) {
  const GuideLines& guides = Guides();
  bool moved = false;
  if (kinds == kSnapBoth || kinds == kSnapHorizontal) {
    for (int i = 0; i < guides.hCount && i < kMaxGuides; ++i) {
      const int16_t row = ClientRowOf(guides.hGuides[size_t(i)], client, view);
      if (std::abs(int32_t(rect.bottom) - row) >= kGuideSnapRange) continue;
      moved = moved || rect.bottom != row;
      OffsetRect(rect, 0, int32_t(row) - rect.bottom);
    }
  }
  if (kinds == kSnapBoth || kinds == kSnapVertical) {
    for (int i = 0; i < guides.vCount && i < kMaxGuides; ++i) {
      const int16_t column = ClientColumnOf(guides.vGuides[size_t(i)], client, view);
      if (std::abs(int32_t(rect.left) - column) >= kGuideSnapRange) continue;
      moved = moved || rect.left != column;
      OffsetRect(rect, int32_t(column) - rect.left, 0);
    }
  }
  return moved;
}

namespace {

const StateReset kReset{"guide lines", ResetStage::Subsystems, ResetGuideLines};

}  // namespace

}  // namespace tessaly
