// Icons from the resource registry ("IMICON": the main window's class icon
// and the About box picture).
//
// LoadIcon gives the same handle each time for the same key, as on Windows:
// icons are shared and DestroyIcon on a loaded icon is accepted and keeps
// it. None when no icon is registered under the key. Handles stay valid
// until ResetIcons (tests).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/resource_key.h"

namespace tessaly {

HICON LoadIcon(HINSTANCE instance, const ResourceKey& key);
bool DestroyIcon(HICON icon);

// Forgets every loaded icon (tests).
void ResetIcons();

}  // namespace tessaly
