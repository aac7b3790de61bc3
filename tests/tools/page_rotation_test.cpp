#include "tools/page_rotation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/resource_registry.h"
#include "resources/program_resources.h"
#include "resources/samples/mono_page.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

// A page held as a RotationWork, as the document holds it.
RotationWork Hold(const MonoPage& page) {
  RotationWork work;
  work.info = ImageInfo{kImagePcx, int16_t(page.stride), int16_t(page.width), int16_t(page.height), 1, 1, 0, 0};
  work.image = GlobalAlloc(GMEM_MOVEABLE, uint32_t(page.bits.size()));
  std::memcpy(GlobalLock(work.image), page.bits.data(), page.bits.size());
  GlobalUnlock(work.image);
  return work;
}

// The block as a MonoPage (pad bits included in the bytes).
MonoPage Held(const RotationWork& work) {
  MonoPage page;
  page.width = work.info.width;
  page.height = work.info.height;
  page.stride = work.info.stride;
  const uint8_t* bits = static_cast<const uint8_t*>(GlobalLock(work.image));
  page.bits.assign(bits, bits + size_t(page.stride) * size_t(page.height));
  GlobalUnlock(work.image);
  return page;
}

// Pixel (x, y) of the stride's full rows (pad bits are pixels too).
bool RowBit(const MonoPage& page, int32_t x, int32_t y) { return !page.isInk(x, y); }

// Ink and paper at random, pad bits too (they are part of what turns).
MonoPage NoisePage(int32_t width, int32_t height, int32_t stride = 0, uint32_t seed = 5) {
  MonoPage page = MakeBlankPage(width, height, stride);
  uint32_t state = seed;
  for (uint8_t& byte : page.bits) {
    state = state * 1103515245u + 12345u;
    byte = uint8_t(state >> 16);
  }
  return page;
}

struct Progress : LongOperationSink {
  std::vector<std::string> calls;
  void begin(uint16_t textId) override { calls.push_back("begin " + std::to_string(textId)); }
  void progress(int percent) override { calls.push_back(std::to_string(percent)); }
  void end() override { calls.push_back("end"); }
};

class PageRotation : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterProgramRcData();
    previous_ = SetLongOperationSink(&progress);
  }
  void TearDown() override {
    SetLongOperationSink(previous_);
    SetGlobalAllocLimit(0);
    ResetResources();
  }
  Progress progress;

private:
  LongOperationSink* previous_ = nullptr;
};

TEST_F(PageRotation, A500By300PageTurnsTo320By512EitherWay) {
  for (bool left : {true, false}) {
    RotationWork work = Hold(MakeBlankPage(500, 300));
    ASSERT_EQ(work.info.stride, 64);
    ASSERT_TRUE(left ? RotateQuarterLeft(work) : RotateQuarterRight(work));
    EXPECT_EQ(work.info.width, 320);
    EXPECT_EQ(work.info.stride, 40);
    EXPECT_EQ(work.info.height, 512);
    EXPECT_EQ(GlobalSize(work.image), 40u * 512u);
    GlobalFree(work.image);
  }
}

// The letter page at 300 dpi: 416-byte new rows, 78 of them in 32 KB, so
// chunks of 9 source bytes (72 columns); 2560 columns make 35 chunks and a
// remainder of 40 columns.
TEST_F(PageRotation, TheChunksFitTheWorkBuffers) {
  const QuarterTurnPlan plan = PlanQuarterTurn(ImageInfo{kImagePcx, 320, 2550, 3300, 1, 1, 0, 0});
  EXPECT_EQ(plan.newStride, 416);
  EXPECT_EQ(plan.newWidth, 3328);
  EXPECT_EQ(plan.newHeight, 2560);
  EXPECT_EQ(plan.chunkBytes, 9);
  EXPECT_EQ(plan.chunkCount, 36);
  EXPECT_EQ(plan.lastChunkBytes, 5);
  EXPECT_LE(plan.newWidth * plan.chunkBytes, int32_t(kRotationBufferBytes));
  EXPECT_LE(plan.chunkBytes * 8 * plan.newStride, int32_t(kRotationBufferBytes));
}

struct Shape {
  int32_t width, height, stride;  // stride 0: the monochrome stride
};
// Sides on and off the 16 and 32 steps, a PCX stride wider than the row
// needs, single chunks and many, a remainder chunk and none.
const Shape kShapes[] = {{500, 300, 0}, {1, 1, 0},    {17, 33, 0},    {64, 32, 0},     {333, 121, 48},
                         {2550, 70, 0}, {40, 4000, 0}, {1024, 1024, 0}, {1728, 2200, 0}};

TEST_F(PageRotation, QuarterTurnsMoveEveryPixelWhereTheTurnSays) {
  for (const Shape& shape : kShapes) {
    for (bool left : {true, false}) {
      SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + (left ? " left" : " right"));
      const MonoPage before = NoisePage(shape.width, shape.height, shape.stride);
      RotationWork work = Hold(before);
      ASSERT_TRUE(left ? RotateQuarterLeft(work) : RotateQuarterRight(work));
      const MonoPage after = Held(work);
      const int32_t D = before.stride * 8, turnedWidth = after.stride * 8;
      ASSERT_EQ(after.height, D);
      ASSERT_EQ(after.width, (shape.height + 31) / 32 * 32);
      int wrong = 0;
      for (int32_t y = 0; y < after.height; ++y)
        for (int32_t x = 0; x < turnedWidth; ++x) {
          bool expected;
          if (left)  // old (x, y) -> (y, D - 1 - x); columns from H on are paper
            expected = x < before.height ? RowBit(before, D - 1 - y, x) : true;
          else       // old (x, y) -> (W' - 1 - y, x); columns before W' - H are paper
            expected = x >= turnedWidth - before.height ? RowBit(before, y, turnedWidth - 1 - x) : true;
          wrong += RowBit(after, x, y) != expected;
        }
      EXPECT_EQ(wrong, 0);
      GlobalFree(work.image);
    }
  }
}

// Counter-clockwise then clockwise: old (x, y) ends at (x + W2 - D, y),
// where W2 is D rounded up to 32; the rows from H on and the columns the
// shift opens are paper.
TEST_F(PageRotation, LeftThenRightRestoresThePictureShiftedByTheFill) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    const MonoPage before = imagetest::TestPage(shape.width, shape.height);
    RotationWork work = Hold(before);
    ASSERT_TRUE(RotateQuarterLeft(work));
    ASSERT_TRUE(RotateQuarterRight(work));
    const MonoPage after = Held(work);
    const int32_t D = before.stride * 8, shift = (D + 31) / 32 * 32 - D;
    ASSERT_EQ(after.stride * 8, D + shift);
    ASSERT_EQ(after.height, (shape.height + 31) / 32 * 32);
    int wrong = 0;
    for (int32_t y = 0; y < after.height; ++y)
      for (int32_t x = 0; x < after.stride * 8; ++x) {
        const bool expected = y < before.height && x >= shift ? RowBit(before, x - shift, y) : true;
        wrong += RowBit(after, x, y) != expected;
      }
    EXPECT_EQ(wrong, 0);
    GlobalFree(work.image);
  }
}

TEST_F(PageRotation, TwoHalfTurnsRestoreTheImageBitForBit) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    const MonoPage before = NoisePage(shape.width, shape.height, shape.stride);
    RotationWork work = Hold(before);
    ASSERT_TRUE(RotateHalf(work));
    EXPECT_NE(Held(work).bits, before.bits);
    ASSERT_TRUE(RotateHalf(work));
    EXPECT_EQ(Held(work).bits, before.bits);
    EXPECT_EQ(work.info.width, before.width);
    GlobalFree(work.image);
  }
}

// Width 500, stride 64: D - W = 12. The picture (pad bits paper) comes
// back mirrored both ways, 12 pixels further right; the pad bits come to
// the left edge.
TEST_F(PageRotation, AHalfTurnOfA500WidePageMovesThePicture12PixelsRight) {
  const MonoPage before = imagetest::TestPage(500, 300);
  RotationWork work = Hold(before);
  ASSERT_TRUE(RotateHalf(work));
  const MonoPage after = Held(work);
  EXPECT_EQ(after.width, 500);
  EXPECT_EQ(after.stride, 64);
  int wrong = 0;
  for (int32_t y = 0; y < 300; ++y) {
    for (int32_t x = 0; x < 12; ++x) wrong += after.isInk(x, y);
    for (int32_t x = 0; x < 500; ++x) wrong += after.isInk(x + 12, 299 - y) != before.isInk(499 - x, y);
  }
  EXPECT_EQ(wrong, 0);
  GlobalFree(work.image);
}

TEST_F(PageRotation, ProgressRunsFromRotatingToTheEnd) {
  RotationWork work = Hold(MakeBlankPage(2550, 3300));
  ASSERT_TRUE(RotateQuarterLeft(work));
  ASSERT_EQ(progress.calls.size(), 36u + 2u);  // one per chunk
  EXPECT_EQ(progress.calls.front(), "begin 56");
  EXPECT_EQ(progress.calls[1], std::to_string(100 / 36));
  EXPECT_EQ(progress.calls[progress.calls.size() - 2], "100");
  EXPECT_EQ(progress.calls.back(), "end");
  progress.calls.clear();
  SetLongOperationSink(&progress);  // a fresh sink sees 100 again
  ASSERT_TRUE(RotateHalf(work));    // 2560 rows: 1280 pairs, 0 % to 100 %
  EXPECT_EQ(progress.calls.front(), "begin 56");
  EXPECT_EQ(progress.calls[1], "0");
  EXPECT_EQ(progress.calls.size(), 101u + 2u);
  EXPECT_EQ(progress.calls[progress.calls.size() - 2], "100");
  EXPECT_EQ(progress.calls.back(), "end");
  GlobalFree(work.image);
}

// The new block (1 MB for the letter page) or a work buffer (the 20 KB new
// block of a 500 x 300 page can be had) cannot be had: false, the page and
// its block as they were, nothing left allocated.
TEST_F(PageRotation, WithoutMemoryTheTurnFailsAndLeavesThePage) {
  for (auto [width, height, limit] : {std::tuple{2550, 3300, uint64_t(kRotationBufferBytes)},
                                      std::tuple{500, 300, uint64_t(kRotationBufferBytes - 1)}}) {
    const MonoPage before = imagetest::TestPage(width, height);
    for (bool left : {true, false}) {
      RotationWork work = Hold(before);
      const RotationWork held = work;
      const size_t blocks = GlobalBlockCount();
      progress.calls.clear();
      SetGlobalAllocLimit(limit);
      EXPECT_FALSE(left ? RotateQuarterLeft(work) : RotateQuarterRight(work));
      SetGlobalAllocLimit(0);
      EXPECT_EQ(work.image, held.image);
      EXPECT_EQ(work.info.width, width);
      EXPECT_EQ(work.info.height, height);
      EXPECT_EQ(Held(work).bits, before.bits);
      EXPECT_EQ(GlobalBlockCount(), blocks);
      EXPECT_EQ(progress.calls.back(), "end");
      GlobalFree(work.image);
    }
  }
}

// A turned side must fit the 16-bit records: a 32,752-pixel row (stride
// 4094) can turn, one of 32,768 pixels (a PCX stride of 4096) cannot; nor
// can a page 32,737 rows high (new width 32,768).
TEST_F(PageRotation, ATurnedSideBeyond32767PixelsIsRefused) {
  EXPECT_NE(PlanQuarterTurn(ImageInfo{kImagePcx, 4094, 32752, 1, 1, 1, 0, 0}).newStride, 0);
  EXPECT_EQ(PlanQuarterTurn(ImageInfo{kImagePcx, 4096, 100, 1, 1, 1, 0, 0}).newStride, 0);
  EXPECT_EQ(PlanQuarterTurn(ImageInfo{kImagePcx, 2, 16, 32737, 1, 1, 0, 0}).newStride, 0);
  EXPECT_NE(PlanQuarterTurn(ImageInfo{kImagePcx, 2, 16, 32736, 1, 1, 0, 0}).newStride, 0);
  RotationWork work = Hold(MakeBlankPage(100, 2, 4096));
  const HGLOBAL held = work.image;
  EXPECT_FALSE(RotateQuarterLeft(work));
  EXPECT_EQ(work.image, held);
  EXPECT_EQ(work.info.stride, 4096);
  GlobalFree(work.image);
}

TEST_F(PageRotation, AHalfTurnNeedsTheReversalTable) {
  ResetResources();
  const MonoPage before = NoisePage(64, 8);
  RotationWork work = Hold(before);
  EXPECT_FALSE(RotateHalf(work));
  EXPECT_EQ(Held(work).bits, before.bits);
  GlobalFree(work.image);
}

TEST(ExtractBand, CopiesTheByteColumnsAndFillsPaperBelow) {
  // 3 rows of 6 bytes; columns 4..5 of each, into a band of 5 rows.
  const std::vector<uint8_t> image = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25};
  std::vector<uint8_t> band(10, 0x33);
  ExtractBand(band.data(), 2, 5, 4, image.data(), 6, 3, uint32_t(band.size()));
  EXPECT_EQ(band, (std::vector<uint8_t>{4, 5, 14, 15, 24, 25, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// The pamflip cross-check: on pages whose sides are multiples of 32 the
// turns add no fill, so netpbm's own rotation gives the same pixels.
class PamflipCrossCheck : public imagetest::ImageFixture {};

TEST_F(PamflipCrossCheck, TheTurnsGiveNetpbmsPixels) {
  if (!imagetest::HaveTool("pamflip")) GTEST_SKIP() << "netpbm's pamflip is not installed";
  RegisterProgramRcData();
  const struct {
    const char* option;
    bool (*turn)(RotationWork&);
  } turns[] = {{"-r90", RotateQuarterLeft}, {"-r180", RotateHalf}, {"-r270", RotateQuarterRight}};
  for (auto [width, height] : {std::pair{640, 480}, std::pair{2560, 3296}, std::pair{32, 96}}) {
    const MonoPage page = imagetest::TestPage(width, height);
    imagetest::WritePbm(folder + "page.pbm", page);
    for (const auto& turn : turns) {
      SCOPED_TRACE(std::string(turn.option) + " " + std::to_string(width) + " x " + std::to_string(height));
      ASSERT_EQ(imagetest::Shell("pamflip " + std::string(turn.option) + " '" + folder + "page.pbm' > '" + folder +
                                 "flipped.pbm'"),
                0);
      const MonoPage expected = imagetest::ReadPbm(folder + "flipped.pbm");
      RotationWork work = Hold(page);
      ASSERT_TRUE(turn.turn(work));
      ASSERT_EQ(work.info.width, expected.width);
      ASSERT_EQ(work.info.height, expected.height);
      EXPECT_EQ(imagetest::DifferingRows(Held(work).bits, work.info.stride, expected), 0);
      GlobalFree(work.image);
    }
  }
  ResetResources();
}

}  // namespace
}  // namespace tessaly
