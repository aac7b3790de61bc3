/*
 * Checks the conversion between byte positions, which callers of the ANSI interface use, and
 * QString positions, in a double-byte and a single-byte code page.
 */
#include <gtest/gtest.h>

#include "platform/base/code_page.h"
#include "platform/control/control_text_qt.h"

namespace tessaly::control {
namespace {

class ControlTextTest : public ::testing::Test {
 protected:
  // The code page is global state, so a test that picks 932 would otherwise change the tests after
  // it.
  void TearDown() override { SetAnsiCodePage(1252); }
};

TEST_F(ControlTextTest, BytePositionsInsideACharacterMoveToItsEdges) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  QString text = ToQString("a\x82\xa0" "b");  // 'a', a two-byte character, 'b'
  ASSERT_EQ(text.size(), 3);
  // One byte for 'a' and two for the next character put 'b' at byte 3.
  EXPECT_EQ(ByteOffsetOf(text, 2), 3);
  EXPECT_EQ(CharIndexOfByte(text, 1, false), 1);
  EXPECT_EQ(CharIndexOfByte(text, 2, false), 1);
  // Byte 2 is mid-character: false rounds down to 1, true rounds up to 2.
  EXPECT_EQ(CharIndexOfByte(text, 2, true), 2);
  EXPECT_EQ(CharIndexOfByte(text, 3, false), 2);
  EXPECT_EQ(CharIndexOfByte(text, 99, false), 3);
}

TEST_F(ControlTextTest, CopiesNeverEndInHalfACharacter) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  char buffer[8];
  EXPECT_EQ(CopyOut("a\x82\xa0" "b", buffer, 3), 1);  // room for 2 bytes: "a" only
  EXPECT_STREQ(buffer, "a");
  EXPECT_EQ(CopyOut("a\x82\xa0" "b", buffer, 4), 3);
  EXPECT_EQ(CopyOut("ab", buffer, 0), 0);
  EXPECT_EQ(WholeCharPrefix("ab\x82", 8), "ab");  // a lead byte without its trail
}

TEST_F(ControlTextTest, SingleBytePageRoundTripsEveryPrintableByte) {
  std::string bytes;
  for (int b = 0x20; b <= 0xFF; ++b) {
    // The bytes left out are DEL and the five that code page 1252 leaves undefined.
    if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D && b != 0x7F) bytes.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(ToBytes(ToQString(bytes)), bytes);
}

}  // namespace
}  // namespace tessaly::control
