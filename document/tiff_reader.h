// The TIFF reader: Intel byte order, one bit per pixel, uncompressed or
// PackBits, in one strip or several, into an allocated page image.
#pragma once

#include <cstdint>
#include <string>

#include "document/load_result.h"
#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

// Size of the one read buffer, through which PackBits strips are streamed.
// Uncompressed rows are read straight into the page image.
constexpr uint32_t kTiffReadBuffer = 16896;

// Fills `pageImage` (a block of info.stride x info.height bytes) from the
// first directory's image. Returns kLoadOk, or (load_result.h):
//   801 the file cannot be opened
//   803 BitsPerSample other than 1, 804 LZW, 805 CCITT Group 3,
//   806 any other compression but none and PackBits,
//   808 PlanarConfiguration above 1,
//   811 the image does not match `info` or the block, the strip offsets are
//       missing, not SHORT or LONG, or fewer than the strips,
//   1   no memory for the read buffer (PackBits).
// When the file ends before the pixel data does (a strip or the offset
// table lies past its end, or a strip is cut), what it holds is loaded, the
// rest of the page is paper, and the result is kLoadOk with cutShort = path.
// WhiteIsZero images are inverted so that 1 is white; an odd row gets a 0xFF
// pad byte. Progress is reported after every row under "Open form...".
LoadResult ReadTiff(const std::string& path, HGLOBAL pageImage, const ImageInfo& info);

}  // namespace tessaly
