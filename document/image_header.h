// What a header parser of the sniffer hands back.
#pragma once

#include <cstdint>

#include "document/page_image.h"

namespace tessaly {

// Results of the header parsers (the sniffer passes them on).
constexpr int16_t kHeaderAccepted = 0;
constexpr int16_t kHeaderRejected = 1;   // not line art; string 41 already shown
constexpr int16_t kHeaderInvalid = 802;  // no usable page in this header

struct ParsedHeader {
  ImageInfo info;        // kind, stride, width, height, planes, bits per pixel
  int16_t xDpi = 0;      // 0: the file states no usable resolution
  int16_t yDpi = 0;
};

// Shows string 41, the line-art-only message, and returns kHeaderRejected.
int16_t RejectNotLineArt();

}  // namespace tessaly
