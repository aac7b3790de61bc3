// Guide lines: horizontal and vertical lines across the form view that
// attract fields while the tools drag them. They belong to the running
// program, not to the form (never saved); New, Open and rotation clear them.
// Positions are page pixels, in order of creation.
//
// This holds the lists, the snap the tools call while dragging, and the state
// of a guide being dragged: a new one out of a ruler, or one picked up in the
// view, which is removed when it is dropped above (left of) the view.
// view/gui/guide_dragging.h follows the mouse; view/gui/guide_drawing.h draws.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/win_types.h"
#include "view/view_state.h"

namespace tessaly {

constexpr int kMaxGuides = 50;        // per list; further guides are refused
constexpr int32_t kGuideSnapRange = 8; // client pixels
constexpr int32_t kGuideHitRange = 4;  // client pixels: a click nearer than this picks a guide up

// What is being dragged (GuideLines::guideDrag).
constexpr int16_t kGuideDragNone = 0;
constexpr int16_t kGuideDragNewHorizontal = 1;   // out of the horizontal ruler
constexpr int16_t kGuideDragNewVertical = 2;     // out of the vertical ruler
constexpr int16_t kGuideDragMoveHorizontal = 4;  // an existing horizontal guide
constexpr int16_t kGuideDragMoveVertical = 5;    // an existing vertical guide

struct GuideLines {
  std::array<int16_t, kMaxGuides> hGuides{};  // rows of the horizontal guides
  int16_t hCount = 0;
  std::array<int16_t, kMaxGuides> vGuides{};  // columns of the vertical guides
  int16_t vCount = 0;
  int16_t guideDrag = kGuideDragNone;
  int16_t guideDragY = 0;  // client row of the line drawn during the drag, 0 none
  int16_t guideDragX = 0;  // client column of the line drawn during the drag, 0 none
  int16_t guideIndex = 0;  // the guide being moved
  int16_t pickedAt = 0;    // its client row (column) when picked up
};

GuideLines& Guides();
void ResetGuideLines();

// No guides left and no drag: what New, Open and every rotation do. The
// caller repaints the view (the lines are not erased here).
void RemoveAllGuides();

bool HorizontalDrag(int16_t drag);  // a new or an existing horizontal guide

// The guide at client point `point` of a view of client size `client`, if
// any: a horizontal guide whose client row is less than 4 pixels from
// point.y (tried first, in order), else a vertical one by point.x. It is
// picked up: guideDrag 4 (5), guideDragY (guideDragX) and pickedAt its
// client row (column), the other 0, guideIndex its index. False, nothing changed, when
// none is that near.
bool HitGuide(POINT point, SIZE client, const ViewState& view = View());

enum class GuideDrop { kNothing, kAdded, kMoved, kRemoved, kListFull };

// Ends the drag in progress at the line last drawn (guideDragY or
// guideDragX, client pixels): a new guide is added at its page position
// when that is below (right of) the view's top (left) edge, unless its list
// holds 50 guides already (kListFull, nothing added); a guide picked up
// takes the new position (dropped where it was picked up, it keeps its own:
// the client row stands for several page rows when the view shrinks), or is
// removed when dropped at or above (left of) the edge. guideDrag and the drawn positions go back to 0.
GuideDrop FinishGuideDrag(SIZE client, const ViewState& view = View());

// SnapToGuides' kinds.
constexpr int kSnapBoth = 0;
constexpr int kSnapHorizontal = 1;  // the bottom edge to horizontal guides
constexpr int kSnapVertical = 2;    // the left edge to vertical guides

// Moves `rect` (client pixels of a view of client size `client`) so that its
// bottom lies on a horizontal guide less than 8 client pixels away (kinds 0
// and 1), and its left on such a vertical guide (kinds 0 and 2). Guides are
// tried in order, each against the rectangle as the earlier ones left it.
// True when the rectangle moved.
bool SnapToGuides(RECT& rect, int kinds, SIZE client, const ViewState& view = View());

}  // namespace tessaly
