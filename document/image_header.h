// What a header parser of the sniffer hands back.
#pragma once

#include <cstdint>

#include "document/load_result.h"
#include "document/page_image.h"

namespace tessaly {

// Results of the header parsers (the sniffer passes them on), in the
// vocabulary of load_result.h: accepted, rejected as not line art (the
// sniffer's result then carries string 41), no usable page.
constexpr int16_t kHeaderAccepted = kLoadOk;
constexpr int16_t kHeaderInvalid = kWrongFormat;

struct ParsedHeader {
  ImageInfo info;        // kind, stride, width, height, planes, bits per pixel
  int16_t xDpi = 0;      // 0: the file states no usable resolution
  int16_t yDpi = 0;
};

// A header that is not line art: kHeaderRejected.
int16_t RejectNotLineArt();

}  // namespace tessaly
