// The page image loader: allocates the page image an ImageInfo describes and
// fills it with the reader of its kind.
#pragma once

#include <string>

#include "document/load_result.h"
#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

struct PageLoad {
  HGLOBAL page = 0;   // 0 on failure
  LoadResult result;  // with a page: kLoadOk, cutShort when the file ended early
};

// Allocates info.stride x info.height bytes (movable, not zero-filled) and
// runs the TIFF, PCX or BMP reader. Returns the block, or no block and a
// failure whose message is to be shown at once: "Not enough memory!" (stop
// icon) when the block cannot be had; "Can not open $ File!" with the path
// (exclamation icon) when the reader fails, the kind has no reader (a form
// file, kind 4) or the info describes no usable page. No block is left
// behind on failure. A file that ends early gives its page, with the part it
// does not hold paper, and the result's cutShort.
PageLoad LoadPageImage(const std::string& path, const ImageInfo& info);

}  // namespace tessaly
