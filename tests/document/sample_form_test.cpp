// The bundled blank form opens as the sample page with no fields.
#include <gtest/gtest.h>

#include "document/form_document.h"
#include "document/form_file_reader.h"
#include "platform/base/global_memory.h"
#include "resources/samples/mono_page.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

class SampleFormTest : public testing::FormFixture {};

TEST_F(SampleFormTest, OpensAsTheSamplePageWithoutFields) {
  ASSERT_EQ(ReadFormFile(TESSALY_SOURCE_DIR "/resources/samples/sample.TSM"), 0);
  EXPECT_EQ(Doc().slotCount, 0);
  EXPECT_EQ(Doc().header.fieldCount, 0);
  // The argument 300 is also the resolution expected of the opened document below.
  MonoPage expected = MakeSampleForm(300);
  ASSERT_EQ(Doc().imageInfo.width, expected.width);
  ASSERT_EQ(Doc().imageInfo.height, expected.height);
  EXPECT_EQ(Doc().xDpi, 300);
  // The sizes must agree before the bytes are compared: std::equal reads expected.bits.size()
  // bytes from the locked block, and a smaller block would be read past its end.
  ASSERT_EQ(GlobalSize(Doc().pageImage), expected.bits.size());
  const auto* bits = LockAs<const uint8_t>(Doc().pageImage);
  EXPECT_TRUE(std::equal(expected.bits.begin(), expected.bits.end(), bits));
  GlobalUnlock(Doc().pageImage);
}

}  // namespace
}  // namespace tessaly
