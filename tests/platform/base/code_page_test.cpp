/*
 * Checks conversion between ANSI bytes and UTF-16 under the current code page, which is state
 * shared by the whole process. Tests that switch it rely on the fixture to put it back.
 */
#include "platform/base/code_page.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

class CodePageTest : public ::testing::Test {
protected:
  // Without this, a test that selects 932 would leave its lead bytes in force for the tests after
  // it.
  void TearDown() override { SetAnsiCodePage(1252); }
};

TEST_F(CodePageTest, Windows1252IsTheDefaultAndRoundTrips) {
  EXPECT_EQ(AnsiCodePage(), 1252);
  const std::string bytes = "Caf\xE9 \x80 5";  // e-acute and the euro sign of 1252
  EXPECT_EQ(DecodeAnsi(bytes), u"Caf\u00E9 \u20AC 5");
  EXPECT_EQ(EncodeAnsi(DecodeAnsi(bytes)), bytes);
  EXPECT_FALSE(IsDBCSLeadByte(0x81));
}

TEST_F(CodePageTest, UndefinedBytesAndUnmappableCharactersAreReplaced) {
  EXPECT_EQ(DecodeAnsi("a\x81z"), u"a\uFFFDz");  // 0x81 is unassigned in 1252
  EXPECT_EQ(EncodeAnsi(u"x\u65E5y"), "x?y");
}

TEST_F(CodePageTest, AnsiCanHoldOnlyWhatEncodesWithoutReplacement) {
  // The real '?' matters: looking for a question mark in the encoded text would wrongly report a
  // replacement here.
  EXPECT_TRUE(AnsiCanHold(u"M\u00FCller \u00DF \u20AC \u00E9?"));  // ü ß € é and a real '?'
  EXPECT_FALSE(AnsiCanHold(u"\u0142"));  // l with stroke: not in 1252
  EXPECT_FALSE(AnsiCanHold(u"a\u65E5"));
  ASSERT_TRUE(SetAnsiCodePage(932));
  EXPECT_TRUE(AnsiCanHold(u"\u65E5"));
}

TEST_F(CodePageTest, DoubleByteCodePagesKeepTwoByteCharactersTogether) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  // The last trail byte, 0x7B, is '{' on its own, so decoding byte by byte would give a wrong
  // character.
  const std::string nihon = "\x93\xFA\x96\x7B";  // two kanji in Shift-JIS
  EXPECT_TRUE(IsDBCSLeadByte(0x93));
  EXPECT_FALSE(IsDBCSLeadByte('A'));
  EXPECT_EQ(DecodeAnsi(nihon), u"\u65E5\u672C");
  EXPECT_EQ(EncodeAnsi(u"\u65E5\u672C"), nihon);
}

TEST_F(CodePageTest, UnsupportedCodePageIsRefused) {
  EXPECT_FALSE(SetAnsiCodePage(437));
  EXPECT_EQ(AnsiCodePage(), 1252);
}

}  // namespace
}  // namespace tessaly
