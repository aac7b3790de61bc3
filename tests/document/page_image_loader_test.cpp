/*
 * Checks loading a page image file into a movable global block and reporting failures. The fixture
 * writes a 200 x 100 BMP and sniffs it into info; the tests then load that pair as it is, under a
 * memory limit, or with the file or the info altered. A failed load must return 0 and put up a
 * message.
 */
#include "document/page_image_loader.h"

#include <gtest/gtest.h>

#include "document/image_sniffer.h"
#include "platform/base/global_memory.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

class LoaderTest : public imagetest::ImageFixture {
protected:
  void SetUp() override {
    ImageFixture::SetUp();
    path = folder + "page.bmp";
    imagetest::Spit(path, imagetest::SimpleBmp(imagetest::TestPage(200, 100)));
    // A fatal failure in SetUp skips the test body, so no test runs with an unfilled info.
    ASSERT_EQ(SniffImageFile(path, info), 0);
  }
  std::string path;
  ImageInfo info;
};

TEST_F(LoaderTest, LoadsAMovableBlockOfStrideTimesHeight) {
  HGLOBAL page = imagetest::LoadAndShow(path, info);
  ASSERT_NE(page, 0);
  // 200 pixels take 25 bytes, padded to an even 26.
  EXPECT_EQ(GlobalSize(page), 26u * 100u);
  GlobalFree(page);
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoaderTest, NoMemoryForThePageImage) {
  size_t blocks = GlobalBlockCount();
  SetGlobalAllocLimit(2599);  // one byte short of 26 x 100
  EXPECT_EQ(imagetest::LoadAndShow(path, info), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Not enough memory!");
  EXPECT_EQ(messages[0].style, MB_ICONSTOP);
  EXPECT_EQ(GlobalBlockCount(), blocks);
}

TEST_F(LoaderTest, KindsWithoutAReaderAndUnusableInfoFail) {
  ImageInfo form = info;
  form.kind = kImageForm;
  ImageInfo unknown = info;
  unknown.kind = 9;
  ImageInfo narrow = info;
  narrow.stride = 24;  // 200 pixels need 25 bytes
  ImageInfo empty = info;
  empty.height = 0;
  size_t blocks = GlobalBlockCount();
  // Clearing messages on each pass makes messages[0] belong to this case, and the equal block
  // count shows that a refused load leaves no block behind.
  for (const ImageInfo& bad : {form, unknown, narrow, empty}) {
    messages.clear();
    EXPECT_EQ(imagetest::LoadAndShow(path, bad), 0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Can not open " + path + " File!"});
    EXPECT_EQ(messages[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(GlobalBlockCount(), blocks);
  }
}

TEST_F(LoaderTest, AFileThatChangedAfterSniffingFails) {
  // The new file needs only 15 bytes for a row of pixels, while info still describes 200 pixels.
  imagetest::Spit(path, imagetest::SimpleBmp(imagetest::TestPage(120, 100)));
  EXPECT_EQ(imagetest::LoadAndShow(path, info), 0);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Can not open " + path + " File!"});
}

}  // namespace
}  // namespace tessaly
