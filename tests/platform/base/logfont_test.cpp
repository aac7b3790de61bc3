/*
 * Checks the conversion between a LOGFONT and its stored byte form, using a real resource as the
 * sample. Decoding and encoding are run one after the other so that each confirms the other's
 * offsets.
 */
#include "platform/base/logfont.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaly {
namespace {

// The user-interface font as stored in the SHOWFONT resource.
const std::vector<uint8_t> kShowFont = {
    12, 0,           // lfHeight 12
    0, 0,            // lfWidth
    0, 0,            // lfEscapement
    0, 0,            // lfOrientation
    0x90, 0x01,      // lfWeight 400
    0, 0, 0,         // italic, underline, strike-out
    0,               // charset
    4, 2, 2,         // out precision, clip precision, quality
    0x36,            // pitch and family
    'M', 'S', ' ', 'S', 'a', 'n', 's', ' ', 'S', 'e', 'r', 'i', 'f', 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST(LogFont, DecodesEveryFieldAtItsOffsetAndEncodesBack) {
  // The sample is 18 bytes of numeric fields plus 32 for the face name, 50 in all.
  ASSERT_EQ(kShowFont.size(), kLogFontSize);
  LOGFONT font;
  ASSERT_TRUE(DecodeLogFont(kShowFont, font));
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfOutPrecision, 4);
  EXPECT_EQ(font.lfClipPrecision, 2);
  EXPECT_EQ(font.lfQuality, 2);
  EXPECT_EQ(font.lfPitchAndFamily, 0x36);
  EXPECT_EQ(FaceName(font), "MS Sans Serif");
  std::vector<uint8_t> back(kLogFontSize);
  ASSERT_TRUE(EncodeLogFont(font, back));
  // Comparing all the bytes also covers the fields not checked above and the zeros that pad the
  // face name.
  EXPECT_EQ(back, kShowFont);
}

TEST(LogFont, ShortBuffersAreRefusedAndLongFacesCut) {
  LOGFONT font;
  // One byte too few is already refused, in both directions.
  std::vector<uint8_t> shortBuffer(kLogFontSize - 1);
  EXPECT_FALSE(DecodeLogFont(shortBuffer, font));
  EXPECT_FALSE(EncodeLogFont(font, shortBuffer));
  // The 40 letters are cut to 31, because the last place is kept for the terminating zero.
  SetFaceName(font, std::string(40, 'x'));
  EXPECT_EQ(FaceName(font).size(), kLfFaceSize - 1);
  EXPECT_EQ(font.lfFaceName[kLfFaceSize - 1], 0);
}

}  // namespace
}  // namespace tessaly
