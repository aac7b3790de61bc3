// Areas of the page image lifted into and laid back from monochrome
// bitmaps, for the select image tool: a copy of an area, the area made
// paper, and floating pixels laid down with AND (black wins, white is
// transparent).
//
// Contract:
// - The page is the page image layout (document/page_image.h): rows of
//   `stride` bytes, most significant bit leftmost, 0 ink, 1 paper; its
//   pixels are [0, width) x [0, height) (the bits past the width are not
//   pixels and are never written).
// - Area bitmaps hold rows of `areaStride` bytes (at least RowBytes of the
//   area's width), most significant bit leftmost, like the page.
// - Areas are given in page pixels and may lie partly or wholly outside the
//   page; only the part inside is read or written.
#pragma once

#include <cstdint>

namespace tessaly {

struct PageArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct MutablePage {
  uint8_t* bits = nullptr;
  int32_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The area's pixels into `out` (area.height rows of `outStride` bytes);
// pixels outside the page, and the bits after the area's width, are paper.
void CopyPageArea(const MutablePage& page, const PageArea& area, uint8_t* out, int32_t outStride);

// The part of the area inside the page becomes paper.
void WhitenPageArea(const MutablePage& page, const PageArea& area);

// Pixel (x, y) of the area bitmap `bits` ANDed into page pixel
// (area.left + x, area.top + y), for x < area.width and y < area.height
// where that page pixel exists.
void AndIntoPage(const MutablePage& page, const PageArea& area, const uint8_t* bits, int32_t bitsStride);

}  // namespace tessaly
