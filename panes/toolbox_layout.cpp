/*
 * Answers questions about places on the toolbox from one fixed table of rectangles. Hit testing
 * scans the table, the help number follows from the index found, and the drop lists are placed
 * relative to their buttons, so changing a button's rectangle moves its list as well.
 */
#include "panes/toolbox_layout.h"

namespace tessaly {
namespace {

// The ToolboxHot values index this table, so its entries must stay in the order of that enum.
constexpr RECT kHotRects[kToolboxHotCount] = {
    {2, 2, 24, 24},    {25, 2, 47, 24},   {48, 2, 70, 24},   {197, 3, 213, 23},
    {253, 3, 269, 23}, {273, 4, 295, 22}, {294, 4, 316, 22}, {315, 4, 337, 22},
    {340, 3, 364, 23}, {400, 3, 416, 23}, {420, 3, 444, 23}, {480, 3, 496, 23},
};

constexpr int16_t kListGap = 2;
constexpr int16_t kListHeight = 120;
constexpr int16_t kFaceListWidth = 134;
constexpr int16_t kFaceListLeftOfDrop = 118;
constexpr int16_t kSizeListWidth = 52;
constexpr int16_t kSizeListLeftOfDrop = 34;
constexpr int16_t kSpinUpBelow = 12;
constexpr int16_t kSpinDownAbove = 14;

bool Holds(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The index is not checked, so it must be a valid one. For the face list, x is 197 - 118 = 79 and
// y is 23 + 2 = 25.
DropListPlace ListBelow(int16_t hot, int16_t leftOfDrop, int16_t width, uint16_t id) {
  const RECT drop = kHotRects[hot];
  return DropListPlace{int16_t(drop.left - leftOfDrop), int16_t(drop.bottom + kListGap), width, kListHeight, id};
}

}  // namespace

RECT ToolboxHotRect(int16_t hot) { return hot >= 0 && hot < kToolboxHotCount ? kHotRects[hot] : RECT{}; }

std::optional<int16_t> ToolboxHotAt(POINT point) {
  for (int16_t hot = 0; hot < kToolboxHotCount; ++hot)
    if (Holds(kHotRects[hot], point)) return hot;
  return std::nullopt;
}

uint16_t ToolboxHelpAt(POINT point) {
  const std::optional<int16_t> hot = ToolboxHotAt(point);
  return hot ? uint16_t(kToolboxHelpFirst + *hot) : kToolboxHelpElsewhere;
}

DropListPlace FaceListPlace() { return ListBelow(kHotFaceDrop, kFaceListLeftOfDrop, kFaceListWidth, kFaceBox.id); }
DropListPlace SizeListPlace() { return ListBelow(kHotSizeDrop, kSizeListLeftOfDrop, kSizeListWidth, kSizeBox.id); }

SpinHalf SpinHalfAt(int16_t y) {
  if (y < kSpinUpBelow) return SpinHalf::Up;
  if (y > kSpinDownAbove) return SpinHalf::Down;
  return SpinHalf::Neither;
}

}  // namespace tessaly
