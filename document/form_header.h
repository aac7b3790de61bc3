// FormHeader: the 193-byte little-endian header that begins every form file,
// held in memory as the document's `header`.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tessaly {

constexpr size_t kFormHeaderSize = 193;
constexpr int16_t kFormVersion = 102;

struct FormHeader {
  std::array<char, 2> magic{'U', 'F'};   // 0
  int16_t version = kFormVersion;         // 2
  int16_t one = 1;                        // 4, written as 1 at every save
  int16_t pageRect[4] = {};               // 6: left, top, right, bottom
  std::array<uint8_t, 151> reserved14{};  // 14..164, preserved as loaded
  int16_t saveYear = 0;                   // 165: year - 1900
  int16_t saveMonth = 0;                  // 167: 0..11
  int16_t saveDay = 0;                    // 169: 1..31
  int16_t imageNameCount = 1;             // 171
  int32_t imageNameOffset = 0;            // 173
  int16_t fieldCount = 0;                 // 177
  int32_t fieldOffset = 0;                // 179
  int16_t reserved183 = 0;                // 183
  int32_t textOffset = 0;                 // 185
  int16_t reserved189 = 0;                // 189, to and from imageInfo.reserved1
  int16_t reserved191 = 0;                // 191, to and from imageInfo.reserved2
};

// Both work through the bounds-checked byte reader/writer; false when the
// span is shorter than 193 bytes.
bool DecodeFormHeader(std::span<const uint8_t> bytes, FormHeader& header);
bool EncodeFormHeader(const FormHeader& header, std::span<uint8_t> bytes);

}  // namespace tessaly
