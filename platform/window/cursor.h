// Cursors: the predefined shapes, the program's own artwork, and the one
// cursor in force.
//
// Contract:
// - LoadCursor(0, IDC_ARROW / IDC_WAIT / ...) gives a predefined cursor;
//   LoadCursor(instance, id) the cursor resource registered under that key
//   (platform/base/resource_registry.h; none when nothing is registered).
//   Artwork pixels: AND 0 XOR 0 black, 0/1 white, 1/0 transparent, 1/1
//   inverted screen, shown black where the screen cannot invert. Loading the same id again gives the
//   same handle. DestroyCursor accepts any handle; predefined and loaded
//   cursors stay usable (they are shared, as on Windows).
// - SetCursor shows the cursor over every window of the program at once and
//   returns the previous one; SetCursor(none) hides the pointer.
// - WM_SETCURSOR's default processing (DefWindowProc) asks the parent first
//   (a child's parent answering nonzero ends it), then sets the class cursor
//   when the hit test is HTCLIENT and the class has one, and answers 0.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/resource_image.h"
#include "platform/base/resource_key.h"

namespace tessaly {

HCURSOR LoadCursor(HINSTANCE instance, const ResourceKey& id);
HCURSOR CreateCursor(HINSTANCE instance, const CursorResource& artwork);  // none when invalid
bool DestroyCursor(HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

}  // namespace tessaly
