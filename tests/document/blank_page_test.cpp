/*
 * Checks the allocation of an all-white page, in which each bit is 1, and the image record filled
 * in along with it. A successful call returns a global memory block that the caller frees. A
 * refused or failed call returns 0, leaves the record alone and keeps no block. The tests count
 * the blocks in use, so global memory is reset around each of them.
 */
#include "document/blank_page.h"

#include <gtest/gtest.h>

#include "document/page_geometry.h"
#include "platform/base/global_memory.h"

namespace tessaly {
namespace {

class BlankPageTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobalMemory(); }
  void TearDown() override { ResetGlobalMemory(); }
};

TEST_F(BlankPageTest, LetterAtThreeHundredDpiIsAllWhite) {
  ImageInfo info;
  info.kind = kImageTiff;  // what an earlier page left
  info.reserved1 = 7;
  info.reserved2 = -3;
  HGLOBAL page = AllocateBlankPage(2550, 3300, info);
  ASSERT_NE(page, 0);
  EXPECT_EQ(info.width, 2550);
  EXPECT_EQ(info.height, 3300);
  EXPECT_EQ(info.stride, 320);  // 160 words of 16 pixels
  EXPECT_EQ(info.planes, 1);
  EXPECT_EQ(info.bitsPerPixel, 1);
  EXPECT_EQ(info.reserved1, 0);
  EXPECT_EQ(info.reserved2, 0);
  EXPECT_EQ(info.kind, kImageTiff);
  ASSERT_EQ(GlobalSize(page), 320u * 3300u);
  const uint8_t* bits = LockAs<uint8_t>(page);
  size_t notWhite = 0;
  // Counts over the full block, so the padding at the end of each row has to be white too.
  for (size_t i = 0; i < GlobalSize(page); ++i) notWhite += bits[i] != 0xFF;
  GlobalUnlock(page);
  EXPECT_EQ(notWhite, 0u);
  GlobalFree(page);
}

TEST_F(BlankPageTest, StrideRoundsUpToWholeWords) {
  ImageInfo info;
  // 17 pixels need two 16-bit words, so the row takes 4 bytes although 3 would hold them.
  HGLOBAL page = AllocateBlankPage(17, 1, info);
  ASSERT_NE(page, 0);
  EXPECT_EQ(info.stride, 4);
  EXPECT_EQ(GlobalSize(page), 4u);
  GlobalFree(page);
}

TEST_F(BlankPageTest, RefusesSidesThePageRecordsCannotHold) {
  // 32768 is one more than a signed 16-bit side can hold. Each bad value is tried with a good one
  // beside it, so that both sides are seen to be checked.
  const int32_t sides[][2] = {{0, 100}, {100, 0}, {-5, 100}, {32768, 100}, {100, 32768}};
  for (const auto& side : sides) {
    ImageInfo info;
    info.width = 9;
    EXPECT_EQ(AllocateBlankPage(side[0], side[1], info), 0) << side[0] << " x " << side[1];
    // The 9 set beforehand shows that a refusal does not touch the record.
    EXPECT_EQ(info.width, 9);
  }
  EXPECT_EQ(GlobalBlockCount(), 0u);
}

TEST_F(BlankPageTest, FailedAllocationLeavesNothingBehind) {
  // The page needs 320 * 3300 = 1056000 bytes, far above this limit, so the sides are accepted and
  // the allocation is what fails.
  SetGlobalAllocLimit(1000);
  ImageInfo info;
  EXPECT_EQ(AllocateBlankPage(2550, 3300, info), 0);
  EXPECT_EQ(info.width, 0);
  EXPECT_EQ(GlobalBlockCount(), 0u);
}

}  // namespace
}  // namespace tessaly
