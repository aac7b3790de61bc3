// Picture resources as data: bitmaps, cursors and icons.
//
// Monochrome planes use the Windows bitmap row layout: rows top first, each
// padded to a multiple of 16 bits, most significant bit leftmost. For a
// monochrome bitmap a 1 bit is white and a 0 bit black. Colour pictures hold
// one COLORREF (0x00BBGGRR) per pixel, rows top first, no padding;
// bitsPerPixel records the depth the artwork was made for (4, 8 or 24);
// loaded, colour artwork becomes a colour bitmap of the display's depth.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/win_types.h"

namespace tessaly {

// Bytes per row of a monochrome plane `width` pixels wide.
constexpr int MonoRowBytes(int width) { return (width + 15) / 16 * 2; }

struct BitmapResource {
  int16_t width = 0;
  int16_t height = 0;
  uint8_t bitsPerPixel = 1;         // 1, 4, 8 or 24
  std::vector<uint8_t> monoBits;    // bitsPerPixel 1: height * MonoRowBytes(width)
  std::vector<COLORREF> pixels;     // otherwise: width * height

  // True when the sizes agree with the data held.
  bool valid() const;
};

// A cursor: screen = (screen AND andMask) XOR xorMask, per pixel. With both
// bits 0 the pixel is black, 0/1 white, 1/0 transparent, 1/1 inverted.
struct CursorResource {
  int16_t width = 32;
  int16_t height = 32;
  int16_t hotX = 0;                 // hot spot, pixels from the top-left corner
  int16_t hotY = 0;
  std::vector<uint8_t> andMask;     // height * MonoRowBytes(width)
  std::vector<uint8_t> xorMask;     // same layout

  bool valid() const;
};

// An icon: a colour picture with a transparency mask (1 = transparent).
struct IconResource {
  int16_t width = 32;
  int16_t height = 32;
  std::vector<COLORREF> pixels;     // width * height
  std::vector<uint8_t> andMask;     // height * MonoRowBytes(width)

  bool valid() const;
};

// Reads a device-independent bitmap as stored in a .BMP file (with or
// without the 14-byte file header): 40-byte header, 1, 4, 8 or 24 bits per
// pixel, uncompressed, bottom-up or top-down. Every byte is read bounded and
// sizes are checked before anything is allocated; false on anything else.
// 1-bit pictures become monochrome when their palette is black and white
// (either order), otherwise colour.
bool ParseDibResource(std::span<const uint8_t> bytes, BitmapResource& out);

// The value of pixel (x, y) of a monochrome plane; false outside.
bool MonoBit(std::span<const uint8_t> plane, int width, int height, int x, int y);

}  // namespace tessaly
