/*
 * Checks the handle-based memory blocks: allocate, lock to get a pointer, resize, free. Handles
 * are plain numbers with 0 meaning failure, and all blocks live in one shared table, which is why
 * the fixture resets it on both sides of each test.
 */
#include "platform/base/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tessaly {
namespace {

class GlobalMemoryTest : public ::testing::Test {
protected:
  void SetUp() override { ResetGlobalMemory(); }
  void TearDown() override { ResetGlobalMemory(); }
};

TEST_F(GlobalMemoryTest, ZeroInitFillsAndHandlesAreNeverZero) {
  HGLOBAL block = GlobalAlloc(GHND, 300);
  ASSERT_NE(block, 0);
  auto* bytes = LockAs<uint8_t>(block);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(GlobalSize(block), 300u);
  EXPECT_EQ(GlobalBlockCount(), 1u);
}

// Growing from 4 to 10 bytes must keep "abcd" and zero the six new ones. The handle stays the
// same, but the block is locked again after each resize because a moveable block may change its
// address.
TEST_F(GlobalMemoryTest, ResizeKeepsContentsAndZeroesTheGrowth) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "abcd", 4);
  GlobalUnlock(block);
  ASSERT_EQ(GlobalReAlloc(block, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
  auto* bytes = LockAs<char>(block);
  EXPECT_EQ(std::memcmp(bytes, "abcd\0\0\0\0\0\0", 10), 0);
  ASSERT_EQ(GlobalReAlloc(block, 2, GMEM_MOVEABLE), block);
  EXPECT_EQ(GlobalSize(block), 2u);
  EXPECT_EQ(std::memcmp(LockAs<char>(block), "ab", 2), 0);
}

// GlobalFree returns 0 on success and the handle itself on failure. Since a freed number is handed
// out again, a stale handle may later name someone else's block.
TEST_F(GlobalMemoryTest, FreedHandlesAreInvalidAndReused) {
  HGLOBAL first = GlobalAlloc(GHND, 8);
  EXPECT_EQ(GlobalFree(first), 0);
  EXPECT_EQ(GlobalLock(first), nullptr);
  EXPECT_EQ(GlobalSize(first), 0u);
  EXPECT_EQ(GlobalFree(first), first) << "double free is reported, not performed";
  EXPECT_EQ(GlobalAlloc(GHND, 8), first);
}

TEST_F(GlobalMemoryTest, FailuresLeaveTheBlockAlone) {
  EXPECT_EQ(GlobalAlloc(GHND, 0), 0);
  // The limit is inclusive: 101 bytes are refused, 100 are granted. A refused resize must leave
  // the old size and contents usable.
  SetGlobalAllocLimit(100);
  EXPECT_EQ(GlobalAlloc(GHND, 101), 0);
  HGLOBAL block = GlobalAlloc(GHND, 100);
  ASSERT_NE(block, 0);
  LockAs<uint8_t>(block)[0] = 42;
  EXPECT_EQ(GlobalReAlloc(block, 200, GHND), 0);
  EXPECT_EQ(GlobalSize(block), 100u);
  EXPECT_EQ(LockAs<uint8_t>(block)[0], 42);
}

TEST_F(GlobalMemoryTest, InvalidHandlesAreHarmless) {
  EXPECT_EQ(GlobalLock(0), nullptr);
  EXPECT_EQ(GlobalLock(12345), nullptr);
  EXPECT_FALSE(GlobalUnlock(77));
  EXPECT_EQ(GlobalReAlloc(9, 10, GHND), 0);
}

}  // namespace
}  // namespace tessaly
