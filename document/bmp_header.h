// The BMP file header (14 bytes) and the info header after it (the
// BITMAPINFOHEADER, its longer successors or the OS/2 core header): their
// decoding and the sniffer's BMP header parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "document/image_header.h"

namespace tessaly {

constexpr size_t kBmpFileHeaderSize = 14;
constexpr size_t kBmpInfoHeaderSize = 40;
constexpr size_t kBmpCoreHeaderSize = 12;  // the OS/2 BITMAPCOREHEADER
constexpr size_t kBmpHeadersSize = kBmpFileHeaderSize + kBmpInfoHeaderSize;

struct BmpHeaders {
  uint32_t bfSize = 0;          // 2: file size as the writer stated it
  uint32_t bfOffBits = 0;       // 10: offset of the pixel rows
  uint32_t biSize = 0;          // 14: size of the info header (12, 40, 108, 124...)
  int32_t biWidth = 0;          // 18
  int32_t biHeight = 0;         // 22: negative = rows stored top first
  uint16_t biPlanes = 0;        // 26
  uint16_t biBitCount = 0;      // 28
  uint32_t biCompression = 0;   // 30
  int32_t biXPelsPerMeter = 0;  // 38
  int32_t biYPelsPerMeter = 0;  // 42
};

// Reads the file header and an info header of 40 bytes or more (its first
// 40 bytes) or a 12-byte core header (16-bit width and height, no
// resolution). False when the bytes do not start "BM", the info header is of
// another size or the bytes end within it.
bool DecodeBmpHeaders(std::span<const uint8_t> bytes, BmpHeaders& headers);

// File offset of the first palette entry: right after the info header.
constexpr uint64_t BmpPaletteOffset(const BmpHeaders& h) { return kBmpFileHeaderSize + uint64_t(h.biSize); }
// Bytes of one palette entry: RGBTRIPLE after a core header, else RGBQUAD.
constexpr uint64_t BmpPaletteEntryBytes(const BmpHeaders& h) { return h.biSize == kBmpCoreHeaderSize ? 3 : 4; }
// Bytes of one stored row: whole 32-bit words.
constexpr uint64_t BmpFileRowBytes(int32_t width) { return (uint64_t(width) + 31) / 32 * 4; }

// Headers that cannot be decoded, or a width or height (its magnitude for
// top-down files) outside 1..32767, are kHeaderInvalid; a bit count whose
// low byte is not 1 is kHeaderRejected (not line art). The resolution comes
// from the pixels-per-metre fields.
int16_t ParseBmpHeader(std::span<const uint8_t> bytes, ParsedHeader& out);

}  // namespace tessaly
