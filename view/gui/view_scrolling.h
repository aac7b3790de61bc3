// Moving the form view's scroll origin from the keyboard and the tools, with
// the window work around it: the guide lines taken off before and drawn
// again after, the view repainted at the new origin while the repaint state
// keeps painting from drawing the tools' frames (the caller erases its frame
// before and draws it after). Repainting the whole view rather than moving
// its pixels keeps every pixel where a fresh paint puts it: the page moves by
// a distance that is rarely a whole number of client pixels.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Which axes a scroll moved, as the scroll hook is told.
constexpr int kScrolledBoth = 0;
constexpr int kScrolledHorizontally = 1;
constexpr int kScrolledVertically = 2;

// Called after every scroll made here (and by the page overview) with the
// axes that moved; none by default. The shell has the rulers and the page
// overview follow the view with it.
using ViewScrolledHook = void (*)(int axes);
void SetViewScrolledHook(ViewScrolledHook hook);
void NotifyViewScrolled(int axes);

// Scrolls `view` so that page pixel (scrollX, scrollY) is at its top-left
// corner. False (nothing done) when that is the origin already.
bool ScrollFormView(HWND view, int16_t scrollX, int16_t scrollY);

// Brings the page rectangle `fieldPage` into `view` (view/field_into_view.h's
// plan: 40 page pixels above it, 20 left of it, within the page) when
// `scroll` is set and it is not wholly visible, and answers its client
// rectangle at the final origin. The guide lines are taken off and put back
// around a scroll; painting draws the tools' frames as the repaint state says.
RECT ScrollFieldIntoView(HWND view, const RECT& fieldPage, bool scroll);

}  // namespace tessaly
