// Guide lines: horizontal and vertical lines across the form view that
// attract fields while the tools drag them. They belong to the running
// program, not to the form (never saved); New, Open and rotation clear them.
// Positions are page pixels, in order of creation.
//
// This holds the lists and the snap the tools call while dragging; dragging
// guides out of the rulers and painting them come with the rulers.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/win_types.h"
#include "view/view_state.h"

namespace tessaly {

constexpr int kMaxGuides = 50;        // per list; further guides are refused
constexpr int32_t kGuideSnapRange = 8; // client pixels

struct GuideLines {
  std::array<int16_t, kMaxGuides> hGuides{};  // rows of the horizontal guides
  int16_t hCount = 0;
  std::array<int16_t, kMaxGuides> vGuides{};  // columns of the vertical guides
  int16_t vCount = 0;
};

GuideLines& Guides();
void ResetGuideLines();  // no guides: what New, Open and rotation leave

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
