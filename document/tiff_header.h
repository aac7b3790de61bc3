// The sniffer's TIFF header parser: size, planes and resolution from the
// first directory.
#pragma once

#include <cstdint>

#include "document/image_header.h"
#include "platform/base/file_io.h"

namespace tessaly {

// Walks the first directory of the open `file`. BitsPerSample other than 1
// is kHeaderRejected (not line art); a file without a width, height or strip
// offsets, or with a width or height outside 1..32767, is kHeaderInvalid.
// The resolution comes from XResolution / YResolution, in centimetres when
// ResolutionUnit is 3.
int16_t ParseTiffHeader(File& file, ParsedHeader& out);

}  // namespace tessaly
