/*
 * Converts a font description between its struct and its 50-byte stored form, and reads and sets
 * the face name in its fixed 32-byte field. Decoding and encoding walk the fields in the same
 * order, which is the stored layout, so a change to one must be made in the other.
 */
#include "platform/base/logfont.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"

namespace tessaly {

bool DecodeLogFont(std::span<const uint8_t> bytes, LOGFONT& font) {
  if (bytes.size() < kLogFontSize) return false;
  // Five 16-bit values, eight single bytes and the 32-byte face make up the 50 bytes.
  ByteReader in(bytes);
  font.lfHeight = in.i16();
  font.lfWidth = in.i16();
  font.lfEscapement = in.i16();
  font.lfOrientation = in.i16();
  font.lfWeight = in.i16();
  font.lfItalic = in.u8();
  font.lfUnderline = in.u8();
  font.lfStrikeOut = in.u8();
  font.lfCharSet = in.u8();
  font.lfOutPrecision = in.u8();
  font.lfClipPrecision = in.u8();
  font.lfQuality = in.u8();
  font.lfPitchAndFamily = in.u8();
  in.bytes(font.lfFaceName.data(), kLfFaceSize);
  return in.ok();
}

bool EncodeLogFont(const LOGFONT& font, std::span<uint8_t> bytes) {
  if (bytes.size() < kLogFontSize) return false;
  ByteWriter out(bytes);
  out.i16(font.lfHeight);
  out.i16(font.lfWidth);
  out.i16(font.lfEscapement);
  out.i16(font.lfOrientation);
  out.i16(font.lfWeight);
  out.u8(font.lfItalic);
  out.u8(font.lfUnderline);
  out.u8(font.lfStrikeOut);
  out.u8(font.lfCharSet);
  out.u8(font.lfOutPrecision);
  out.u8(font.lfClipPrecision);
  out.u8(font.lfQuality);
  out.u8(font.lfPitchAndFamily);
  out.bytes(font.lfFaceName.data(), kLfFaceSize);
  return out.ok();
}

// The view points into font and is valid only while font lives and its face is unchanged.
std::string_view FaceName(const LOGFONT& font) {
  const char* begin = font.lfFaceName.data();
  return std::string_view(begin, strnlen(begin, kLfFaceSize));
}

void SetFaceName(LOGFONT& font, std::string_view face) {
  // Clearing all 32 bytes first supplies the NUL and leaves no tail of a longer old name, which
  // operator== would compare.
  font.lfFaceName.fill(0);
  std::memcpy(font.lfFaceName.data(), face.data(), std::min(face.size(), kLfFaceSize - 1));
}

}  // namespace tessaly
