/*
 * Decodes BMP headers in two steps: DecodeBmpHeaders reads the raw fields in file order, and
 * ParseBmpHeader checks them and derives the page description and resolution. Short input is not
 * tested field by field; the reader's ok() is asked at the end.
 */
#include "document/bmp_header.h"

#include <cstdlib>

#include "document/image_resolution.h"
#include "document/page_geometry.h"
#include "platform/base/byte_io.h"

namespace tessaly {

bool DecodeBmpHeaders(std::span<const uint8_t> bytes, BmpHeaders& h) {
  ByteReader in(bytes);
  if (in.u8() != 'B' || in.u8() != 'M') return false;
  // Clears values from earlier use, so the compression and resolution a core header lacks stay 0.
  h = BmpHeaders{};
  h.bfSize = in.u32();
  in.skip(4);  // two reserved words
  h.bfOffBits = in.u32();
  h.biSize = in.u32();
  if (h.biSize == kBmpCoreHeaderSize) {
    h.biWidth = in.u16();
    h.biHeight = in.u16();
    h.biPlanes = in.u16();
    h.biBitCount = in.u16();
    return in.ok();
  }
  if (h.biSize < kBmpInfoHeaderSize) return false;
  h.biWidth = in.i32();
  h.biHeight = in.i32();
  h.biPlanes = in.u16();
  h.biBitCount = in.u16();
  h.biCompression = in.u32();
  in.skip(4);  // biSizeImage
  h.biXPelsPerMeter = in.i32();
  h.biYPelsPerMeter = in.i32();
  return in.ok();
}

int16_t ParseBmpHeader(std::span<const uint8_t> bytes, ParsedHeader& out) {
  BmpHeaders h;
  if (!DecodeBmpHeaders(bytes, h)) return kHeaderInvalid;
  // Tested before the dimensions, so an image of another depth is rejected as such even when its
  // size is out of range too.
  if ((h.biBitCount & 0xFF) != 1) return RejectNotLineArt();
  // Widened first, because the magnitude of the lowest 32-bit value does not fit in 32 bits.
  int64_t height = std::llabs(int64_t(h.biHeight));
  if (h.biWidth < 1 || h.biWidth > kMaxPageSide || height < 1 ||
      height > kMaxPageSide)
    return kHeaderInvalid;
  out.info.kind = kImageBmp;
  out.info.width = int16_t(h.biWidth);
  out.info.height = int16_t(height);
  out.info.stride = int16_t(MonochromeStride(h.biWidth));
  out.info.planes = uint8_t(h.biPlanes);
  out.info.bitsPerPixel = 1;
  out.xDpi = PelsPerMetreDpi(h.biXPelsPerMeter);
  out.yDpi = PelsPerMetreDpi(h.biYPelsPerMeter);
  return kHeaderAccepted;
}

}  // namespace tessaly
