#include "view/field_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaly {
namespace {

struct CountCase {
  const char* name;
  std::string bytes;
  int length;
  int expected;
};

// The two-byte cases are written in code page 936, where 0xB1 and 0xB2 lead.
class CharCountCases : public testing::TestWithParam<CountCase> {
protected:
  void SetUp() override { SetAnsiCodePage(936); }
  void TearDown() override { SetAnsiCodePage(1252); }
};

TEST_P(CharCountCases, CountsTwoByteCharactersOnce) {
  const CountCase& c = GetParam();
  EXPECT_EQ(CharCount(c.bytes.data(), c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CharCountCases,
    testing::Values(CountCase{"Plain", "ABCD", 4, 4},
                    CountCase{"Empty", "", 0, 0},
                    CountCase{"TwoPairs", "\xB1\x71\xB2\x72", 4, 2},
                    CountCase{"Mixed", "A\xB1\x71" "B", 4, 3},
                    // The NUL ends the text before the given length.
                    CountCase{"NulInside", std::string("AB\0CD", 5), 5, 2},
                    // A lead byte whose second byte is missing ends the text as one character.
                    CountCase{"LeadAtLengthEnd", "A\xB1\x71", 2, 2},
                    CountCase{"LeadBeforeNul", std::string("A\xB1\0Z", 4), 4, 2},
                    CountCase{"LengthShorterThanText", "ABCDEF", 3, 3}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(CharCount, NulTerminatedFormStopsAtTheNul) {
  SetAnsiCodePage(936);
  EXPECT_EQ(CharCount("A\xB1\x71Z"), 3);
  EXPECT_EQ(CharCount("\xB1"), 1);  // never reads past the terminator
  SetAnsiCodePage(1252);
  EXPECT_EQ(CharCount(nullptr), 0);
}

TEST(CharCount, AccentedLettersOfASingleByteCodePageAreOneCharacterEach) {
  ASSERT_EQ(AnsiCodePage(), 1252);
  EXPECT_EQ(CharCount("M\xFCller"), 6);  // "Müller": the u-umlaut does not swallow the l
  EXPECT_EQ(CharCount("\xE9t\xE9", 3), 3);
}

}  // namespace
}  // namespace tessaly
