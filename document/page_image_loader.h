// The page image loader: allocates the page image an ImageInfo describes and
// fills it with the reader of its kind.
#pragma once

#include <string>

#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

// Allocates info.stride x info.height bytes (movable, not zero-filled) and
// runs the TIFF, PCX or BMP reader. Returns the block, or 0 after one
// message: "Not enough memory!" (stop icon) when the block cannot be had;
// "Can not open $ File!" with the path (exclamation icon) when the reader
// fails, the kind has no reader (a form file, kind 4) or the info describes
// no usable page. No block is left behind on failure.
HGLOBAL LoadPageImage(const std::string& path, const ImageInfo& info);

}  // namespace tessaly
