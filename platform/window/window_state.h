// State of the window layer, for tests: one reset.
#pragma once

#include <string>

#include "platform/base/handles.h"

namespace tessaly {

// Destroys every window (sending WM_DESTROY), unregisters every class made
// with RegisterClass, empties the queue, stops every timer and forgets focus,
// capture, key state, the quit flag and the cursor. Classes made with
// RegisterWidgetClass (the controls) stay registered.
void ResetWindowSystem();

// Renders the window with its children as they look now to a PNG file.
// False when hwnd names no window or the file cannot be written.
bool SaveWindowImage(HWND hwnd, const std::string& pngPath);

}  // namespace tessaly
