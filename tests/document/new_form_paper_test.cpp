/*
 * Checks the arithmetic between paper sizes, lengths as text and pixel counts. Tables of cases
 * drive three parameterised suites: a paper row and a resolution to pixels, pixels to displayed
 * text, and text to a number. Plain tests then follow typed text to pixels and probe the limits of
 * a page size. The last test joins both ends by scaling papers from the table and passing them to
 * the size check.
 */
#include "document/new_form_paper.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaly {
namespace {

// The two sizes differ from each other and from the 111 x 222 passed as the last argument, so rows
// 7, 8 and 9 each show which source they took.
const PaperDevices kDevices{PixelSize{640, 480}, PixelSize{2400, 3200}};

struct RowCase {
  int row;
  int32_t dpi;
  PixelSize expected;
};

class PaperRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(PaperRowTest, GivesThePageSizeAtTheReferenceResolution) {
  const RowCase& c = GetParam();
  PixelSize size = PaperRowPixels(c.row, c.dpi, kDevices, PixelSize{111, 222});
  EXPECT_EQ(size.width, c.expected.width);
  EXPECT_EQ(size.height, c.expected.height);
}

// Paper sizes are hundredths of an inch, multiplied before the division: letter width at 203 dpi
// is 850 x 203 / 100 = 1725.5, cut to 1725, where dividing first would give 1700. Row 8 at 600 dpi
// still expects 2400 x 3200, as a device size is not scaled.
INSTANTIATE_TEST_SUITE_P(
    Rows, PaperRowTest,
    ::testing::Values(RowCase{0, 300, {2550, 3300}}, RowCase{1, 300, {2550, 4200}},
                      RowCase{2, 300, {2481, 3510}}, RowCase{3, 300, {1755, 2481}},
                      RowCase{4, 300, {1239, 1755}}, RowCase{5, 300, {1914, 3036}},
                      RowCase{6, 300, {1518, 2148}},
                      // 827 x 75 / 100 = 620.25 and 1170 x 75 / 100 = 877.5, truncated
                      RowCase{2, 75, {620, 877}}, RowCase{4, 75, {309, 438}},
                      RowCase{0, 203, {1725, 2233}},
                      RowCase{7, 300, {640, 480}}, RowCase{8, 600, {2400, 3200}},
                      RowCase{9, 300, {111, 222}}));

TEST(PaperStyles, ListTextsInOrder) {
  const char* texts[] = {"Letter size ", "Legal size", "A4 size",     "A5 size",
                         "A6 Size",      "B5 size",    "B6 size",     "Screen Size",
                         "Printer Size", "User define"};
  // texts needs an entry for each row below kPaperStyleCount, since the loop indexes it with no
  // bound of its own. The comparison is exact, down to the space that ends the first text.
  for (int row = 0; row < kPaperStyleCount; ++row) EXPECT_STREQ(PaperStyleAt(row)->text, texts[row]);
  EXPECT_EQ(PaperStyleAt(-1), nullptr);
  EXPECT_EQ(PaperStyleAt(kPaperStyleCount), nullptr);
}

struct LengthCase {
  int32_t pixels;
  uint16_t unit;
  int32_t dpi;
  const char* text;
};

class PaperLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Inches become whole hundredths, then rounded tenths: 2550 x 100 / 300 = 850, + 5 = 855, / 10 =
// 85, shown as 8.5. Centimetres use 254 in place of 100. A zero decimal is dropped.
TEST_P(PaperLengthTest, ShowsTheLengthInTheUnit) {
  const LengthCase& c = GetParam();
  EXPECT_EQ(FormatPaperLength(c.pixels, c.unit, c.dpi), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PaperLengthTest,
    ::testing::Values(LengthCase{2550, kPaperUnitInch, 300, "8.5"},
                      LengthCase{3300, kPaperUnitInch, 300, "11"},
                      LengthCase{2550, kPaperUnitCm, 300, "21.6"},
                      LengthCase{3300, kPaperUnitCm, 300, "27.9"},
                      LengthCase{2481, kPaperUnitCm, 300, "21"},     // 2100 mm + 5 -> 210
                      LengthCase{3510, kPaperUnitCm, 300, "29.7"},
                      LengthCase{2544, kPaperUnitInch, 300, "8.5"},  // 848 + 5 rounds up
                      LengthCase{2535, kPaperUnitInch, 300, "8.5"},  // 845 + 5 = 850
                      LengthCase{2534, kPaperUnitInch, 300, "8.4"},  // 844 + 5 = 849
                      LengthCase{2550, kPaperUnitPixel, 300, "2550"},
                      LengthCase{0, kPaperUnitInch, 300, "0"},
                      LengthCase{-300, kPaperUnitInch, 300, "0"},
                      LengthCase{-7, kPaperUnitPixel, 300, "0"},
                      LengthCase{2550, kPaperUnitInch, 0, "0"},
                      // 2,000,000,000 pixels x 254 needs more than 32 bits
                      LengthCase{2000000000, kPaperUnitCm, 300, "16933333.3"}));

struct NumberCase {
  const char* text;
  double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Reading stops at the first character that cannot continue a decimal number. An exponent counts
// only with digits, so 4e is 4. Unlike the atof of C99, inf and 0x10 both give 0.
TEST_P(LeadingNumberTest, ReadsWhatAtofWould) {
  EXPECT_DOUBLE_EQ(ReadLeadingNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LeadingNumberTest,
    ::testing::Values(NumberCase{"10", 10}, NumberCase{"  8.5", 8.5}, NumberCase{"\t-2", -2},
                      NumberCase{"+3.25cm", 3.25}, NumberCase{".5", 0.5}, NumberCase{"7.", 7},
                      NumberCase{"1e3", 1000}, NumberCase{"2E-1x", 0.2}, NumberCase{"4e", 4},
                      NumberCase{"4e+", 4}, NumberCase{"8,5", 8}, NumberCase{"abc", 0},
                      NumberCase{"", 0}, NumberCase{"-", 0}, NumberCase{".", 0},
                      NumberCase{"- 5", 0}, NumberCase{"inf", 0}, NumberCase{"0x10", 0},
                      NumberCase{"1e-999", 0}));

TEST(TypedLength, ConvertsAndTruncates) {
  EXPECT_EQ(TypedLengthPixels("8.5", kPaperUnitInch, 300), 2550);
  EXPECT_EQ(TypedLengthPixels("10", kPaperUnitCm, 300), 1181);   // 3000 / 2.54 = 1181.1
  EXPECT_EQ(TypedLengthPixels("10", kPaperUnitCm, 200), 787);    // 2000 / 2.54 = 787.4
  EXPECT_EQ(TypedLengthPixels("1234.9", kPaperUnitPixel, 300), 1234);
  EXPECT_EQ(TypedLengthPixels("-1.5", kPaperUnitPixel, 300), -1);  // toward zero
  EXPECT_EQ(TypedLengthPixels("abc", kPaperUnitInch, 300), 0);
}

// The product must be clamped before it becomes an int32_t, because converting a double outside
// that range is undefined; 999999999 x 300 is about 300 thousand million.
TEST(TypedLength, HugeNumbersStayInRange) {
  EXPECT_EQ(TypedLengthPixels("999999999", kPaperUnitInch, 300), INT32_MAX);
  EXPECT_EQ(TypedLengthPixels("1e999", kPaperUnitCm, 300), INT32_MAX);
  EXPECT_EQ(TypedLengthPixels("-1e999", kPaperUnitPixel, 300), INT32_MIN);
}

// Both limits are inclusive and apply to each side alone; 32767 is the largest value of a signed
// 16-bit field.
TEST(AcceptablePageSize, CoversTheSmallestScreenAndFitsThePageRecords) {
  EXPECT_TRUE(IsAcceptablePageSize(PixelSize{640, 480}));
  EXPECT_TRUE(IsAcceptablePageSize(PixelSize{32767, 32767}));
  EXPECT_FALSE(IsAcceptablePageSize(PixelSize{639, 3300}));
  EXPECT_FALSE(IsAcceptablePageSize(PixelSize{2550, 479}));
  EXPECT_FALSE(IsAcceptablePageSize(PixelSize{309, 438}));  // A6 at 75 dpi
  EXPECT_FALSE(IsAcceptablePageSize(PixelSize{32768, 3300}));
  EXPECT_FALSE(IsAcceptablePageSize(PixelSize{2550, 40000}));
  EXPECT_FALSE(IsAcceptablePageSize(PixelSize{0, 0}));
}

// Every paper of the table at the usual printer resolutions is a real page.
TEST(AcceptablePageSize, NoRealPaperIsRefused) {
  // A6 at 200 dpi comes closest to the lower limit, with 413 x 200 / 100 = 826 by 1170.
  for (int dpi : {200, 300, 600}) {
    for (int row = 0; row < kScreenSizeRow; ++row) {
      const PaperStyle* paper = PaperStyleAt(row);
      ASSERT_NE(paper, nullptr);
      const PixelSize size{paper->width * dpi / 100, paper->height * dpi / 100};
      EXPECT_TRUE(IsAcceptablePageSize(size)) << paper->text << " at " << dpi;
    }
  }
}

}  // namespace
}  // namespace tessaly
