/*
 * Covers the two forms a ResourceKey can take, a 16-bit number or a name folded to upper case, and
 * the text DescribeResourceKey() gives for each.
 */
#include "platform/base/resource_key.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(ResourceKey, NumbersAndNamesAreDifferentKeys) {
  ResourceKey byNumber = 505;
  ResourceKey byName = "IMACTUAL";
  EXPECT_TRUE(byNumber.isNumber());
  EXPECT_EQ(byNumber.number(), 505);
  EXPECT_FALSE(byName.isNumber());
  EXPECT_EQ(byName.name(), "IMACTUAL");
  EXPECT_NE(byNumber, byName);
}

TEST(ResourceKey, NamesIgnoreAsciiCase) {
  EXPECT_EQ(ResourceKey("FlipData"), ResourceKey("FLIPDATA"));
  EXPECT_EQ(ResourceKey("unit").name(), "UNIT");
}

TEST(ResourceKey, HashNumberNamesAreNumbers) {
  EXPECT_EQ(ResourceKey("#125"), ResourceKey(125));
  // 65535 is the largest value 16 bits can hold, so one more, a letter after the digits or a bare
  // '#' leaves the key a name.
  EXPECT_EQ(ResourceKey("#65535"), ResourceKey(65535));
  // Not a number form: kept as a name.
  EXPECT_FALSE(ResourceKey("#65536").isNumber());
  EXPECT_FALSE(ResourceKey("#12a").isNumber());
  EXPECT_FALSE(ResourceKey("#").isNumber());
}

TEST(ResourceKey, MacroAndDescription) {
  EXPECT_EQ(MAKEINTRESOURCE(519), ResourceKey(519));
  EXPECT_EQ(DescribeResourceKey(519), "519");
  EXPECT_EQ(DescribeResourceKey("showfont"), "SHOWFONT");
}

}  // namespace
}  // namespace tessaly
