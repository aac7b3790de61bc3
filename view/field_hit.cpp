#include "view/field_hit.h"

#include <algorithm>

#include "document/field_table.h"
#include "document/form_document.h"

namespace tessaly {
namespace {

// 32-bit so that growing a rectangle at the edge of the 16-bit range cannot wrap.
bool ContainsGrown(const RECT& r, int32_t grow, POINT p) {
  return p.x >= r.left - grow && p.x < r.right + grow && p.y >= r.top - grow && p.y < r.bottom + grow;
}

bool Meet(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Calls visit(index, live, rect) for each slot from the tail back to the
// head until it answers true; a broken link can never make it loop.
template <typename Visit>
int16_t WalkFromTail(Visit&& visit) {
  if (!Doc().fieldTable) return -1;
  int steps = Doc().slotCount;
  for (int16_t i = Doc().tail; i >= 0 && steps-- > 0;) {
    FieldSlotLinks links;
    if (!ReadSlotLinks(i, links)) break;
    RECT rect;
    bool live = !(links.flags & kSlotDeleted) && GetFieldAttr(i, FieldAttr::Rect, &rect);
    if (visit(i, live, rect)) return i;
    i = links.previous;
  }
  return -1;
}

}  // namespace

int16_t FieldAtPoint(POINT point) {
  return WalkFromTail([&](int16_t, bool live, const RECT& r) { return live && ContainsGrown(r, 2, point); });
}

int OverlapsLaterField(const RECT& rect, int16_t index) {
  bool overlap = false;
  WalkFromTail([&](int16_t i, bool live, const RECT& r) {
    if (i == index) return true;
    overlap = live && Meet(rect, r);
    return overlap;
  });
  return overlap ? 1 : 0;
}

}  // namespace tessaly
