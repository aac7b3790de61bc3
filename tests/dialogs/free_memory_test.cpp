#include "dialogs/free_memory.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(FreeMemory, ShownInWholeKilobytes) {
  EXPECT_EQ(FreeMemoryText(1234567), "1205 K");
  EXPECT_EQ(FreeMemoryText(1023), "0 K");
  EXPECT_EQ(FreeMemoryText(uint64_t(16) << 30), "16777216 K");  // beyond 32 bits
}

TEST(FreeMemory, SourceCanBeReplacedAndRestored) {
  SetFreeSpaceSource([] { return uint64_t(4096); });
  EXPECT_EQ(GetFreeSpace(0), 4096u);
  SetFreeSpaceSource(nullptr);
  EXPECT_GT(GetFreeSpace(0), 0u);  // the machine running the test has some
}

}  // namespace
}  // namespace tessaly
