// A new white page for File New.
#pragma once

#include <cstdint>

#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

// Allocates a movable block of a white page (every byte 0xFF) of width x
// height pixels with rows padded to 16 bits, and describes it in `info`:
// width, height, stride, one plane of one bit, reserved words 0 (the kind is
// left as it is). Returns the block, owned by the caller; 0 when a side is
// outside 1..kMaxPageSide or the block cannot be had, and `info` is then
// left alone.
HGLOBAL AllocateBlankPage(int32_t width, int32_t height, ImageInfo& info);

}  // namespace tessaly
