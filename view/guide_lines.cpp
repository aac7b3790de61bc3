/*
 * Keeps the guide lines as page positions in two lists and handles picking, dropping and snapping
 * to them. Tests against the mouse or a rectangle are made in client pixels, so each stored
 * position is mapped through the current view first. HitGuide records the picked guide and its
 * drag in the shared Guides() state; FinishGuideDrag later reads that record, maps the final
 * position back to the page and updates the list.
 */
#include "view/guide_lines.h"

#include <cstdlib>

#include "platform/base/state_reset.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

// A guide's position converted by `direction` (kPageToClient or kClientToPage).
POINT Mapped(POINT p, int direction, SIZE client, const ViewState& view) {
  MapPageClient(&p, 1, direction, 1, client, view);
  return p;
}

int16_t ClientRowOf(int16_t pageRow, SIZE client, const ViewState& view) {
  return Mapped(POINT{0, pageRow}, kPageToClient, client, view).y;
}

int16_t ClientColumnOf(int16_t pageColumn, SIZE client, const ViewState& view) {
  return Mapped(POINT{pageColumn, 0}, kPageToClient, client, view).x;
}

// Shifts all four sides by the same amount, limiting each result to the 16-bit range.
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

void RemoveAllGuides() { Guides() = GuideLines{}; }

bool HorizontalDrag(int16_t drag) { return drag == kGuideDragNewHorizontal || drag == kGuideDragMoveHorizontal; }

// Horizontal guides are tried first, so they win where two guides cross; within a list the first
// one in range is taken. The state is written only on a hit.
bool HitGuide(POINT point, SIZE client, const ViewState& view) {
  GuideLines& guides = Guides();
  for (int i = 0; i < guides.hCount && i < kMaxGuides; ++i) {
    const int16_t row = ClientRowOf(guides.hGuides[size_t(i)], client, view);
    // A distance equal to the range already misses.
    if (std::abs(int32_t(row) - point.y) >= kGuideHitRange) continue;
    guides.guideDrag = kGuideDragMoveHorizontal;
    guides.guideDragY = row;
    guides.guideDragX = 0;
    // Remembered so that Drop can tell a guide that was picked and put back from one that was
    // moved.
    guides.pickedAt = row;
    guides.guideIndex = int16_t(i);
    return true;
  }
  for (int i = 0; i < guides.vCount && i < kMaxGuides; ++i) {
    const int16_t column = ClientColumnOf(guides.vGuides[size_t(i)], client, view);
    if (std::abs(int32_t(column) - point.x) >= kGuideHitRange) continue;
    guides.guideDrag = kGuideDragMoveVertical;
    guides.guideDragX = column;
    guides.guideDragY = 0;
    guides.pickedAt = column;
    guides.guideIndex = int16_t(i);
    return true;
  }
  return false;
}

namespace {

GuideDrop Append(std::array<int16_t, kMaxGuides>& list, int16_t& count, int16_t position) {
  // A full list is left as it was, and the caller learns it from the result.
  if (count >= kMaxGuides) return GuideDrop::kListFull;
  list[size_t(count++)] = position;
  return GuideDrop::kAdded;
}

// Ends the drag of an existing guide. `client` and `pickedAt` are client pixels, `position` is the
// page position to store; a guide released at client 0 or less is removed.
GuideDrop Drop(std::array<int16_t, kMaxGuides>& list, int16_t& count, int16_t index, int16_t client,
               int16_t pickedAt, int16_t position) {
  if (index < 0 || index >= count) return GuideDrop::kNothing;
  if (client > 0) {
    // An unmoved guide keeps its exact page position. At four page pixels to a client pixel, one
    // at 101 shows at 25, which maps back to 100, so each click would otherwise make it drift.
    if (client != pickedAt) list[size_t(index)] = position;
    return GuideDrop::kMoved;
  }
  // Closes the gap and keeps the order: removing index 1 from 10, 20, 30 leaves 10, 30.
  for (int i = index; i + 1 < count; ++i) list[size_t(i)] = list[size_t(i + 1)];
  --count;
  return GuideDrop::kRemoved;
}

}  // namespace

GuideDrop FinishGuideDrag(SIZE client, const ViewState& view) {
  GuideLines& g = Guides();
  // Both coordinates are converted, though only the one belonging to the drag's direction is used.
  const POINT page = Mapped(POINT{g.guideDragX, g.guideDragY}, kClientToPage, client, view);
  const int16_t row = page.y;
  const int16_t column = page.x;
  GuideDrop drop = GuideDrop::kNothing;
  switch (g.guideDrag) {
    case kGuideDragNewHorizontal:
      // A new guide released at or above the view's top edge is discarded, and the result stays
      // kNothing.
      if (g.guideDragY > 0) drop = Append(g.hGuides, g.hCount, row);
      break;
    case kGuideDragNewVertical:
      if (g.guideDragX > 0) drop = Append(g.vGuides, g.vCount, column);
      break;
    case kGuideDragMoveHorizontal:
      drop = Drop(g.hGuides, g.hCount, g.guideIndex, g.guideDragY, g.pickedAt, row);
      break;
    case kGuideDragMoveVertical:
      drop = Drop(g.vGuides, g.vCount, g.guideIndex, g.guideDragX, g.pickedAt, column);
      break;
    default:
      break;
  }
  // The drag ends whatever the outcome, so a second call finds no drag and changes no list.
  g.guideDrag = kGuideDragNone;
  g.guideDragX = 0;
  g.guideDragY = 0;
  return drop;
}

// Horizontal guides attract the bottom edge and vertical ones the left edge. The whole rectangle
// shifts: with its bottom at 103 and a guide in range at 100, top and bottom both move by -3.
bool SnapToGuides(RECT& rect, int kinds, SIZE client, const ViewState& view) {
  const GuideLines& guides = Guides();
  bool moved = false;
  if (kinds == kSnapBoth || kinds == kSnapHorizontal) {
    for (int i = 0; i < guides.hCount && i < kMaxGuides; ++i) {
      const int16_t row = ClientRowOf(guides.hGuides[size_t(i)], client, view);
      if (std::abs(int32_t(rect.bottom) - row) >= kGuideSnapRange) continue;
      // Noted before the shift, which makes the two equal. Later guides are tested against the
      // shifted rectangle, so the last one in range decides the position.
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
