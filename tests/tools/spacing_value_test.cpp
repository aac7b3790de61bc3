/*
 * Checks how a spacing value held in tenths is shown, parsed from typed text and stepped by a
 * spinner. Parsing and stepping return an empty optional when there is no value to take, which
 * keeps a refusal apart from a valid 0.
 */
#include "tools/spacing_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tessaly {
namespace {

// The sign needs care for -5: its whole part, -5 / 10, is 0 in C++ and carries no minus.
TEST(SpacingValue, ShowsTenthsOnlyWhenThereAreAny) {
  const struct {
    int16_t value;
    const char* shown;
  } cases[] = {{0, "0"}, {15, "1.5"}, {20, "2"}, {12, "1.2"}, {5, "0.5"}, {999, "99.9"}, {990, "99"}, {-15, "-1.5"},
               {-5, "-0.5"}};
  for (const auto& c : cases) EXPECT_EQ(SpacingText(c.value), c.shown) << c.value;
}

TEST(SpacingValue, EntriesAreStoredAsTenTimesTheNumberTruncated) {
  // The limits apply to the number typed, not to its tenths: 999 gives 9990, but 999.9 is refused.
  // Text without a leading number counts as 0, and reading stops at the first character that
  // doesn't fit, so "3x" gives 30.
  const struct {
    const char* text;
    std::optional<int16_t> stored;
  } cases[] = {
      {"1.25", 12},   {"1.5", 15},    {"2", 20},     {"0", 0},        {"999", 9990},  {"999.0", 9990},
      {"2.3", 23},    {"0.3", 3},     {"0.05", 0},   {".5", 5},       {"  7", 70},    {"+4", 40},
      {"00012", 120}, {"abc", 0},     {"", 0},       {".", 0},        {"-0", 0},      {"3x", 30},
      {"1e2", 1000},  {"1.2.3", 12},  {"999.9", std::nullopt},        {"1000", std::nullopt},
      {"-1", std::nullopt},           {"-0.5", std::nullopt},         {"1e3", std::nullopt},
      // Only the first five characters are read.
      {"12.345", 123}, {"123456", std::nullopt}, {"0.0001", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSpacingEntry(c.text), c.stored) << '"' << c.text << '"';
}

TEST(SpacingValue, WhatIsEnteredShowsAgainCutToTenths) {
  EXPECT_EQ(SpacingText(*ParseSpacingEntry("1.25")), "1.2");
  EXPECT_EQ(SpacingText(*ParseSpacingEntry("15")), "15");
}

// A step is 10, one whole unit, and is shortened to land on the limit: 990 goes to 999 and 5 to 0.
// Only a value already at the limit gives no result.
TEST(SpacingValue, SpinnerStepsStopAtTheLimits) {
  EXPECT_EQ(SpacingStepUp(0), 10);
  EXPECT_EQ(SpacingStepUp(985), 995);
  EXPECT_EQ(SpacingStepUp(990), 999);
  EXPECT_EQ(SpacingStepUp(998), 999);
  EXPECT_EQ(SpacingStepUp(999), std::nullopt);
  EXPECT_EQ(SpacingStepDown(999), 989);
  EXPECT_EQ(SpacingStepDown(5), 0);
  EXPECT_EQ(SpacingStepDown(10), 0);
  EXPECT_EQ(SpacingStepDown(0), std::nullopt);
}

}  // namespace
}  // namespace tessaly
