// A minimal PNG writer for tests that want to look at a picture: 8-bit RGB,
// stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

namespace tessaly {

// pixels: width * height COLORREFs, rows top first. False when the file
// cannot be written.
bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<COLORREF>& pixels);

}  // namespace tessaly
