// The six alignments of the Edit menu on a selection of fields: each field
// moves (keeping its size) so that one of its edges or its centre lines up
// with the same edge or centre of the bounding box of the whole selection.
// Page pixels; halves are integer divisions.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/win_types.h"

namespace tessaly {

// The union of the rectangles (empty for none).
RECT BoundingBox(std::span<const RECT> rects);

// `field` moved by alignment `command` (IDM_ALIGN_LEFT .. IDM_ALIGN_BOTTOM)
// against the selection's bounding box `bounds`:
//   Left   its left = bounds.left
//   Center (left + right) / 2 = (bounds.left + bounds.right) / 2
//   Right  its right = bounds.right
//   Top, Middle, Bottom likewise vertically.
// Other commands leave it as it is.
RECT AlignedRect(const RECT& field, const RECT& bounds, uint16_t command);

}  // namespace tessaly
