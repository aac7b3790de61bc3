// The 128-byte PCX file header: its codec and the sniffer's PCX header parser.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/image_header.h"

namespace tessaly {

constexpr size_t kPcxHeaderSize = 128;
constexpr uint8_t kPcxManufacturer = 0x0A;

struct PcxHeader {
  uint8_t manufacturer = kPcxManufacturer;  // 0
  uint8_t version = 0;                      // 1
  uint8_t encoding = 0;                     // 2: 1 = run-length
  uint8_t bitsPerPixel = 0;                 // 3
  uint16_t xmin = 0, ymin = 0;              // 4, 6
  uint16_t xmax = 0, ymax = 0;              // 8, 10: inclusive
  uint16_t hdpi = 0, vdpi = 0;              // 12, 14
  std::array<uint8_t, 48> palette{};        // 16: 16 RGB entries
  uint8_t reserved = 0;                     // 64
  uint8_t planes = 0;                       // 65
  uint16_t bytesPerLine = 0;                // 66: per plane
  uint16_t paletteInfo = 0;                 // 68
  uint16_t screenWidth = 0;                 // 70
  uint16_t screenHeight = 0;                // 72
                                            // 74..127: zeros
};

// False when fewer than 128 bytes are given.
bool DecodePcxHeader(std::span<const uint8_t> bytes, PcxHeader& header);
bool EncodePcxHeader(const PcxHeader& header, std::span<uint8_t> bytes);

// Width and height are xmax - xmin + 1 and ymax - ymin + 1 in 32 bits.
int32_t PcxWidth(const PcxHeader& header);
int32_t PcxHeight(const PcxHeader& header);
// Bytes per line rounded up to even: the page image stride.
int32_t PcxStride(const PcxHeader& header);

// More than one bit per pixel or more than one plane shows string 41
// (kHeaderRejected); a header shorter than 128 bytes, a width or height
// outside 1..32767, or bytes per line that cannot hold the width or whose
// even stride exceeds 32767 is kHeaderInvalid. The resolution words give
// xDpi and yDpi.
int16_t ParsePcxHeader(std::span<const uint8_t> bytes, ParsedHeader& out);

}  // namespace tessaly
