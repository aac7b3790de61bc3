// The arithmetic of moving the input mark by keys: the arrow keys' steps and
// the view scrolls they and Enter may need. Client pixels are
// the form view's; zoom is ViewState::zoomScale (page pixels per 100 client
// pixels, never 0 here: callers pass ZoomDivisor). 32-bit arithmetic,
// truncating.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

// A font height (page pixels) in client pixels: height x 100 / zoom.
int32_t ClientHeightOf(int32_t pageHeight, int32_t zoom);

// Arrow steps for a font h client pixels high: across, h with Shift, else 1;
// down or up, h + 2 with Shift, else 1.
int32_t HorizontalArrowStep(int32_t h, bool shift);
int32_t VerticalArrowStep(int32_t h, bool shift);

// A field may only be moved where its page rectangle keeps left and top at
// or above 0 and right and bottom within the page.
bool RectWithinPage(const RECT& page, SIZE pageSize);

// Enter's scroll when the next line lies below the view: down by half the
// view's height (viewRows = C.bottom - C.top + 1 client pixels) in page
// pixels, never beyond page height - viewRows x zoom / 100 and never upwards.
int16_t HalfViewDown(int16_t scrollY, int32_t viewRows, int32_t zoom, int32_t pageHeight);

// The arrow keys' scroll when the mark would leave the view: one view height
// (clientRows client pixels) down, at most to where the view ends at the
// page's bottom, or up, at most to the page's top; never the other way.
int16_t ViewHeightDown(int16_t scrollY, int32_t clientRows, int32_t zoom, int32_t pageHeight);
int16_t ViewHeightUp(int16_t scrollY, int32_t clientRows, int32_t zoom);

}  // namespace tessaly
