/*
 * Turns an alignment command into a plain shift of one rectangle: BoundingBox gives the extent of
 * the whole selection, then AlignedRect moves a field against it, both edges of an axis by the
 * same amount, so the size is kept.
 */
#include "tools/field_alignment.h"

#include <algorithm>

#include "resources/command_ids.h"

namespace tessaly {
namespace {

int32_t Half(int32_t a, int32_t b) { return (a + b) / 2; }

RECT Shifted(const RECT& r, int32_t dx, int32_t dy) {
  return RECT{int16_t(r.left + dx), int16_t(r.top + dy), int16_t(r.right + dx), int16_t(r.bottom + dy)};
}

}  // namespace

RECT BoundingBox(std::span<const RECT> rects) {
  if (rects.empty()) return RECT{};
  // Starting from the first rectangle, not from an empty one, keeps the origin from being drawn
  // into the union.
  RECT box = rects.front();
  for (const RECT& r : rects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

RECT AlignedRect(const RECT& field, const RECT& bounds, uint16_t command) {
  switch (command) {
    case IDM_ALIGN_LEFT: return Shifted(field, int32_t(bounds.left) - field.left, 0);
    case IDM_ALIGN_CENTER:
      // Bounds 10 to 51 halve to 30 and a field 0 to 15 halves to 7, so it moves by 23 to 23..38,
      // which halves to 30.
      return Shifted(field, Half(bounds.left, bounds.right) - Half(field.left, field.right), 0);
    case IDM_ALIGN_RIGHT: return Shifted(field, int32_t(bounds.right) - field.right, 0);
    case IDM_ALIGN_TOP: return Shifted(field, 0, int32_t(bounds.top) - field.top);
    case IDM_ALIGN_MIDDLE:
      return Shifted(field, 0, Half(bounds.top, bounds.bottom) - Half(field.top, field.bottom));
    case IDM_ALIGN_BOTTOM: return Shifted(field, 0, int32_t(bounds.bottom) - field.bottom);
    default: return field;
  }
}

}  // namespace tessaly
