// The TIFF reader: Intel byte order, one bit per pixel, uncompressed or
// PackBits, in one strip or several, into an allocated page image.
#pragma once

#include <cstdint>
#include <string>

#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

// Size of the one read buffer, through which PackBits strips are streamed.
// Uncompressed rows are read straight into the page image.
constexpr uint32_t kTiffReadBuffer = 16896;

// Fills `pageImage` (a block of info.stride x info.height bytes) from the
// first directory's image. Returns 0, or:
//   801 the file cannot be opened
//   803 BitsPerSample other than 1, 804 LZW, 805 CCITT Group 3,
//   806 any other compression but none and PackBits,
//   808 PlanarConfiguration above 1,
//   811 the image does not match `info` or the block, the strip offsets are
//       missing, too few or unreadable, or the pixel data runs past the end
//       of the file,
//   1   no memory for the read buffer (PackBits).
// WhiteIsZero images are inverted so that 1 is white; an odd row gets a 0xFF
// pad byte. Progress is reported after every row under "Open form...".
int16_t ReadTiff(const std::string& path, HGLOBAL pageImage, const ImageInfo& info);

}  // namespace tessaly
