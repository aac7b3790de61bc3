// LOGFONT: the 50-byte little-endian font description stored in field records
// and form files, and taken by CreateFontIndirect and ChooseFont.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessaly {

constexpr size_t kLogFontSize = 50;
constexpr size_t kLfFaceSize = 32;

struct LOGFONT {
  int16_t lfHeight = 0;       // >0 cell height, <0 character height, logical units
  int16_t lfWidth = 0;
  int16_t lfEscapement = 0;
  int16_t lfOrientation = 0;
  int16_t lfWeight = 0;       // 400 regular, 700 bold
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  std::array<char, kLfFaceSize> lfFaceName{};  // NUL-terminated within 32 bytes
  friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

// Both false when the span is shorter than 50 bytes. Decoding keeps the face
// bytes as stored (a face without NUL is read as its 32 bytes; FaceName() stops
// at 32 bytes).
bool DecodeLogFont(std::span<const uint8_t> bytes, LOGFONT& font);
bool EncodeLogFont(const LOGFONT& font, std::span<uint8_t> bytes);

// The face name up to its NUL or 32 bytes, and setting it (cut to 31 bytes).
std::string_view FaceName(const LOGFONT& font);
void SetFaceName(LOGFONT& font, std::string_view face);

}  // namespace tessaly
