/*
 * Installs a recording sink and compares what it is told, first with RowProgress driven directly
 * over many heights, then with PCX, BMP and TIFF files going through the loader. All calls land in
 * one list of numbers, so values and order are checked together. The sink is set by pointer and
 * lives on the stack, so it is set back to nullptr before it goes out of scope.
 */
#include "document/row_progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "platform/base/global_memory.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

struct Recorder : LongOperationSink {
  std::vector<int> events;  // -textId for begin, percent, 1000 for end
  void begin(uint16_t textId) override { events.push_back(-int(textId)); }
  void progress(int percent) override { events.push_back(percent); }
  void end() override { events.push_back(1000); }
};

// The sink sees exactly the changes of (row + 1) x 100 / height.
TEST(RowProgress, PassesOnEveryChangeOfThePercentage) {
  for (int32_t height : {1, 2, 3, 7, 99, 100, 101, 250, 3300, 32767}) {
    Recorder sink;
    SetLongOperationSink(&sink);
    RowProgress progress(height);
    for (int32_t row = 0; row < height; ++row) progress.rowDone(row);
    SetLongOperationSink(nullptr);
    std::vector<int> expected;
    for (int32_t row = 0; row < height; ++row) {
      // Height 3 gives 33, 66, 100. Height 250 starts 0, 0, 1, so the first event is 0 and the
      // second row adds none.
      int percent = int((int64_t(row) + 1) * 100 / height);
      if (expected.empty() || expected.back() != percent) expected.push_back(percent);
    }
    EXPECT_EQ(sink.events, expected) << height;
  }
}

using ReaderProgress = imagetest::ImageFixture;

TEST_F(ReaderProgress, ShowsOpenFormThenProgressThenEnd) {
  // More than 100 rows are needed to see every value: row 0 of 300 gives 0, while row 0 of 100
  // would already give 1.
  MonoPage page = imagetest::TestPage(64, 300);
  imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(page));
  imagetest::Spit(folder + "p.bmp", imagetest::SimpleBmp(page));
  imagetest::Spit(folder + "p.tif", imagetest::SimpleTiff(page));
  for (const char* name : {"p.pcx", "p.bmp", "p.tif"}) {
    ImageInfo info;
    ASSERT_EQ(SniffImageFile(folder + name, info), 0);
    Recorder sink;
    SetLongOperationSink(&sink);
    HGLOBAL block = imagetest::LoadAndShow(folder + name, info);
    // Cleared before the assertions, since a failing ASSERT returns at once and would leave the
    // pointer to a dead Recorder.
    SetLongOperationSink(nullptr);
    ASSERT_NE(block, 0);
    GlobalFree(block);
    ASSERT_EQ(sink.events.size(), 103u) << name;  // begin, 0 to 100, end
    EXPECT_EQ(sink.events.front(), -50);
    for (int percent = 0; percent <= 100; ++percent) EXPECT_EQ(sink.events[size_t(percent) + 1], percent);
    EXPECT_EQ(sink.events.back(), 1000);
  }
}

}  // namespace
}  // namespace tessaly
