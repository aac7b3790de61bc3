/*
 * Checks which load error codes produce a message box and with what text, by catching the requests
 * in a message sink instead of showing them.
 */
#include "app/load_error.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/show_message.h"

namespace tessaly {
namespace {

class ShowLoadErrorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown must take it out again before the fixture is
    // destroyed.
    SetMessageSink([this](const MessageRequest& r) {
      shown_.push_back(r);
      return IDOK;
    });
  }
  void TearDown() override { SetMessageSink(nullptr); }
  std::vector<MessageRequest> shown_;
};

TEST_F(ShowLoadErrorTest, EachMappedCodeGivesOneMessage) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{800, "File /f/a.tsm not found!"},
               {801, "Can not open /f/a.tsm File!"},
               {802, "Invalid file format!"},
               {811, "Read data error!"}};
  for (const auto& c : cases) {
    shown_.clear();
    ShowLoadError(c.code, "/f/a.tsm");
    ASSERT_EQ(shown_.size(), 1u) << c.code;
    EXPECT_EQ(shown_[0].text, c.text);
    EXPECT_EQ(shown_[0].style, MB_ICONEXCLAMATION);
  }
}

TEST_F(ShowLoadErrorTest, OtherCodesStaySilent) {
  // 803 and 808 lie between mapped codes, so a mapping by range would fail here.
  for (int code : {0, 1, 803, 808, -1}) ShowLoadError(code, "/f/a.tsm");
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace tessaly
