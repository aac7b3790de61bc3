/*
 * Turns a device-independent bitmap, with or without its 14-byte file header, into a picture whose
 * first row is the top one, and checks that picture records have buffers matching their sizes.
 * ParseDibResource checks header, palette and data length in that order before it samples any
 * pixel. A 1-bit picture in pure black and white becomes packed bits; other pictures become one
 * COLORREF per pixel.
 */
#include "platform/base/resource_image.h"

#include "platform/base/byte_io.h"

namespace tessaly {

namespace {

size_t PlaneBytes(int width, int height) {
  // Without this test a negative side would turn into a huge unsigned size.
  if (width <= 0 || height <= 0) return 0;
  return static_cast<size_t>(MonoRowBytes(width)) * static_cast<size_t>(height);
}

size_t PixelCount(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Largest picture a resource may hold; resource artwork is small.
constexpr int32_t kMaxDibSide = 4096;

struct DibHeader {
  int32_t width = 0;
  int32_t height = 0;     // negative: rows top first
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
};

bool ReadDibHeader(ByteReader& in, DibHeader& h) {
  uint32_t headerSize = in.u32();
  // 40 is the size of a BITMAPINFOHEADER; the fields below are read in its layout, so other header
  // sizes are refused.
  if (headerSize != 40) return false;
  h.width = in.i32();
  h.height = in.i32();
  h.planes = in.u16();
  h.bitCount = in.u16();
  h.compression = in.u32();
  in.skip(12);             // image size, x and y resolution
  h.colorsUsed = in.u32();
  in.skip(4);              // important colours
  return in.ok();
}

bool IsBlack(COLORREF c) { return (c & 0xFFFFFF) == 0; }
bool IsWhite(COLORREF c) { return (c & 0xFFFFFF) == 0xFFFFFF; }

}  // namespace

// Exactly one of the two buffers may be filled: packed bits at 1 bit per pixel, colours at any
// other depth.
bool BitmapResource::valid() const {
  if (width <= 0 || height <= 0) return false;
  if (bitsPerPixel == 1) return monoBits.size() == PlaneBytes(width, height) && pixels.empty();
  return pixels.size() == PixelCount(width, height) && monoBits.empty();
}

bool CursorResource::valid() const {
  size_t n = PlaneBytes(width, height);
  return n != 0 && andMask.size() == n && xorMask.size() == n && hotX >= 0 && hotX < width &&
         hotY >= 0 && hotY < height;
}

bool IconResource::valid() const {
  return PixelCount(width, height) != 0 && pixels.size() == PixelCount(width, height) &&
         andMask.size() == PlaneBytes(width, height);
}

bool MonoBit(std::span<const uint8_t> plane, int width, int height, int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  size_t index = static_cast<size_t>(y) * MonoRowBytes(width) + static_cast<size_t>(x / 8);
  if (index >= plane.size()) return false;
  // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row and shifts by 5.
  return (plane[index] >> (7 - x % 8)) & 1;
}

bool ParseDibResource(std::span<const uint8_t> bytes, BitmapResource& out) {
  ByteReader in(bytes);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') in.skip(14);
  DibHeader h;
  if (!ReadDibHeader(in, h)) return false;
  bool topDown = h.height < 0;
  // Negated in 64 bits, because the smallest 32-bit value has no positive counterpart.
  int64_t rows = topDown ? -static_cast<int64_t>(h.height) : h.height;
  if (h.width <= 0 || h.width > kMaxDibSide || rows <= 0 || rows > kMaxDibSide) return false;
  int height = static_cast<int>(rows);
  if (h.planes != 1 || h.compression != 0) return false;
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24) return false;

  std::vector<COLORREF> palette;
  if (h.bitCount <= 8) {
    // A count of 0 stands for the full palette, such as 16 colours at 4 bits.
    uint32_t count = h.colorsUsed != 0 ? h.colorsUsed : (1u << h.bitCount);
    if (count > (1u << h.bitCount)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      // Palette entries are stored blue, green, red and one unused byte.
      uint8_t b = in.u8(), g = in.u8(), r = in.u8();
      in.skip(1);
      palette.push_back(RGB(r, g, b));
    }
    if (!in.ok()) return false;
  }
  // The pixel data follows the palette, rows padded to 32 bits.
  size_t rowBytes = (static_cast<size_t>(h.width) * h.bitCount + 31) / 32 * 4;
  // Ten pixels at 24 bits take 30 bytes, padded to 32. Checking the full length here means that
  // sample() stays inside the data for every row.
  if (in.remaining() < rowBytes * static_cast<size_t>(height)) return false;
  size_t dataStart = in.position();

  auto sample = [&](int x, int row) -> uint32_t {
    ByteReader px(bytes, dataStart + static_cast<size_t>(row) * rowBytes);
    if (h.bitCount == 24) {
      px.skip(static_cast<size_t>(x) * 3);
      uint8_t b = px.u8(), g = px.u8(), r = px.u8();
      return RGB(r, g, b);
    }
    size_t bit = static_cast<size_t>(x) * h.bitCount;
    px.skip(bit / 8);
    uint8_t byte = px.u8();
    // Pixels fill a byte from the high end: at 4 bits, x = 2 shifts by 4 and x = 3 by 0, both in
    // byte 1.
    unsigned shift = 8 - h.bitCount - static_cast<unsigned>(bit % 8);
    return (byte >> shift) & ((1u << h.bitCount) - 1);
  };

  bool mono = h.bitCount == 1 && palette.size() == 2 &&
              ((IsBlack(palette[0]) && IsWhite(palette[1])) ||
               (IsWhite(palette[0]) && IsBlack(palette[1])));
  BitmapResource result;
  result.width = static_cast<int16_t>(h.width);
  result.height = static_cast<int16_t>(height);
  result.bitsPerPixel = mono ? 1 : static_cast<uint8_t>(h.bitCount);
  if (mono) result.monoBits.assign(PlaneBytes(h.width, height), 0);
  else result.pixels.resize(PixelCount(h.width, height));
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store the lowest row first, so with height 3 the top row y = 0 is read from
    // row 2.
    int row = topDown ? y : height - 1 - y;
    for (int x = 0; x < h.width; ++x) {
      uint32_t v = sample(x, row);
      if (mono) {
        // The colour is tested, not the index, so a set bit means white whichever way round the
        // palette is.
        if (IsWhite(palette[v])) {
          result.monoBits[static_cast<size_t>(y) * MonoRowBytes(h.width) + x / 8] |=
              static_cast<uint8_t>(0x80 >> (x % 8));
        }
      } else if (h.bitCount == 24) {
        result.pixels[static_cast<size_t>(y) * h.width + x] = v;
      } else {
        // The palette may be shorter than the depth allows, so a pixel can name a colour that is
        // not there. The parse then fails with out unchanged.
        if (v >= palette.size()) return false;
        result.pixels[static_cast<size_t>(y) * h.width + x] = palette[v];
      }
    }
  }
  out = std::move(result);
  return true;
}

}  // namespace tessaly
