/*
 * Checks that table ids strictly ascend, that texts stay under 100 characters, and that loading
 * cuts a text to the buffer.
 */
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tessaly {
namespace {

TEST(StringTable, IdsAscendAndTextsFitTheMessageBuffer) {
  for (auto* e = StringTableBegin(); e != StringTableEnd(); ++e) {
    if (e != StringTableBegin()) {
      EXPECT_LT((e - 1)->id, e->id);
    }
    EXPECT_LT(std::strlen(e->text), 100u) << e->id;  // ShowMessage loads at most 99 characters
  }
}

TEST(StringTable, LoadStringTruncatesAndTerminates) {
  // Room for seven characters and the terminator, which "Invalid" fills exactly; id 3 loads as an
  // empty string.
  char buffer[8];
  EXPECT_EQ(LoadString(14, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Invalid");
  EXPECT_EQ(LoadString(3, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace tessaly
