// Bitmaps from the resource registry.
//
// LoadBitmap makes a new GDI bitmap from the registered artwork on every
// call; the caller owns it and deletes it with DeleteObject. Monochrome
// artwork gives a monochrome bitmap (1 = white), colour artwork a colour
// bitmap. None when no bitmap is registered under the key (or GDI refuses
// the size). The instance is accepted for the program's calls; there is one
// module.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/resource_key.h"

namespace tessaly {

HBITMAP LoadBitmap(HINSTANCE instance, const ResourceKey& key);

}  // namespace tessaly
