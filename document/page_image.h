// The page image: the blank form as a 1-bit bitmap.
//
// Rows top first, each `stride` bytes; the most significant bit of a byte is
// the leftmost pixel; 1 is white paper, 0 is black ink. This is the row layout
// of a monochrome device bitmap (rows padded to 16 bits for TIFF, BMP, New and
// scans; PCX keeps its own even bytes-per-line). In the document the bits live
// in a movable global block (FormDocument::pageImage) of stride x height bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaly {

enum ImageKind : uint8_t {
  kImageUnknown = 0,
  kImageTiff = 1,
  kImagePcx = 2,
  kImageBmp = 3,
  kImageForm = 4,  // a form file, recognised by the same sniffer
};

// Filled by the sniffer; held in the document as `imageInfo`.
struct ImageInfo {
  uint8_t kind = kImageUnknown;
  int16_t stride = 0;        // bytes per row of the page image
  int16_t width = 0;         // pixels
  int16_t height = 0;        // pixels
  uint8_t planes = 0;        // as the file states it; 1 for New and scans
  uint8_t bitsPerPixel = 0;  // 1 once accepted
  int16_t reserved1 = 0;     // carried to and from the form header (offset 189)
  int16_t reserved2 = 0;     // the same (offset 191)
};

// Row stride of a monochrome bitmap `width` pixels wide: whole 16-bit words.
constexpr int32_t MonochromeStride(int32_t width) { return (width + 15) / 16 * 2; }

// Read-only view of page bits, for code that only looks at pixels.
struct PageView {
  const uint8_t* bits = nullptr;
  int32_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool isInk(int32_t x, int32_t y) const {
    return !((bits[size_t(y) * size_t(stride) + size_t(x >> 3)] >> (7 - (x & 7))) & 1);
  }
};

}  // namespace tessaly
