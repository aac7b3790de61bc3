// Making a drawn page the open document's page image, as a load would.
#pragma once

#include <cstdint>

#include "resources/samples/mono_page.h"

namespace tessaly {

// Replaces Doc()'s page image with a copy of `page` (imageInfo filled as for
// a PCX page, resolution `dpi`), marks the image changed and the document open.
void InstallPageInDocument(const MonoPage& page, int16_t dpi = 300);

}  // namespace tessaly
