/*
 * Reads and writes the fixed-size PCX header and derives a checked ImageInfo from it. Decoding and
 * encoding must keep the same field order, since each call moves the position in the buffer.
 * ParsePcxHeader decodes first, then refuses what is not line art, then checks the dimensions, and
 * fills its output only on acceptance.
 */
#include "document/pcx_header.h"

#include "document/image_resolution.h"
#include "document/page_geometry.h"
#include "platform/base/byte_io.h"

namespace tessaly {

bool DecodePcxHeader(std::span<const uint8_t> bytes, PcxHeader& h) {
  if (bytes.size() < kPcxHeaderSize) return false;
  ByteReader in(bytes);
  h.manufacturer = in.u8();
  h.version = in.u8();
  h.encoding = in.u8();
  h.bitsPerPixel = in.u8();
  h.xmin = in.u16();
  h.ymin = in.u16();
  h.xmax = in.u16();
  h.ymax = in.u16();
  h.hdpi = in.u16();
  h.vdpi = in.u16();
  in.bytes(h.palette.data(), h.palette.size());
  h.reserved = in.u8();
  h.planes = in.u8();
  h.bytesPerLine = in.u16();
  h.paletteInfo = in.u16();
  h.screenWidth = in.u16();
  h.screenHeight = in.u16();
  return in.ok();
}

bool EncodePcxHeader(const PcxHeader& h, std::span<uint8_t> bytes) {
  if (bytes.size() < kPcxHeaderSize) return false;
  ByteWriter out(bytes);
  out.u8(h.manufacturer);
  out.u8(h.version);
  out.u8(h.encoding);
  out.u8(h.bitsPerPixel);
  out.u16(h.xmin);
  out.u16(h.ymin);
  out.u16(h.xmax);
  out.u16(h.ymax);
  out.u16(h.hdpi);
  out.u16(h.vdpi);
  out.bytes(h.palette.data(), h.palette.size());
  out.u8(h.reserved);
  out.u8(h.planes);
  out.u16(h.bytesPerLine);
  out.u16(h.paletteInfo);
  out.u16(h.screenWidth);
  out.u16(h.screenHeight);
  // Clears the rest of the header, so old contents of the caller's buffer do not end up in it.
  out.zeros(kPcxHeaderSize - out.position());
  return out.ok();
}

// Both corners belong to the image: 0 to 1279 is 1280 pixels. An xmax below xmin gives less than
// 1, which ParsePcxHeader refuses.
int32_t PcxWidth(const PcxHeader& h) { return int32_t(h.xmax) - int32_t(h.xmin) + 1; }
int32_t PcxHeight(const PcxHeader& h) { return int32_t(h.ymax) - int32_t(h.ymin) + 1; }
// Rounds an odd row length up to an even one: 107 becomes 108, 106 stays.
int32_t PcxStride(const PcxHeader& h) { return (int32_t(h.bytesPerLine) + 1) & ~1; }

int16_t ParsePcxHeader(std::span<const uint8_t> bytes, ParsedHeader& out) {
  PcxHeader h;
  if (!DecodePcxHeader(bytes, h)) return kHeaderInvalid;
  if (h.bitsPerPixel != 1 || h.planes > 1) return RejectNotLineArt();
  ImageInfo info;
  info.kind = kImagePcx;
  int32_t width = PcxWidth(h), height = PcxHeight(h), stride = PcxStride(h);
  // Tested as int32, because a side of 40000 would no longer be recognisable after the int16 casts
  // below.
  if (width < 1 || width > kMaxPageSide || height < 1 || height > kMaxPageSide || stride > kMaxPageSide)
    return kHeaderInvalid;
  info.width = int16_t(width);
  info.height = int16_t(height);
  info.stride = int16_t(stride);
  info.planes = h.planes;
  info.bitsPerPixel = 1;
  // The file's own row length is checked besides the rounded stride: for width 9, which needs 2
  // bytes, a bytesPerLine of 1 rounds up to 2 and would pass the geometry check alone.
  if (!IsUsablePageGeometry(info) || h.bytesPerLine < RowBytes(width)) return kHeaderInvalid;
  out.info = info;
  out.xDpi = UsableDpi(h.hdpi);
  out.yDpi = UsableDpi(h.vdpi);
  return kHeaderAccepted;
}

}  // namespace tessaly
