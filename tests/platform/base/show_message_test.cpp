/*
 * Checks how a message text is built from a string number and an insert, and where ShowMessage()
 * sends it. With a sink set, the sink gets the whole request and its return value becomes the
 * answer; with none, caption and text go to stderr.
 */
#include "platform/base/show_message.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessaly {
namespace {

struct MessageCase {
  uint16_t id;
  const char* insert;
  const char* expected;
  friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << "string " << c.id; }
};

class FormatMessageTextTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FormatMessageTextTest, ReplacesOnlyTheFirstDollar) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatMessageText(c.id, c.insert), c.expected);
}

// The first '$' of the string gives way to the insert. A null insert leaves the '$' standing, and
// an unknown number gives "Error!".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMessageTextTest,
    ::testing::Values(MessageCase{6, "/tmp/A.TIF", "Can not open /tmp/A.TIF File!"},
                      MessageCase{13, "x$y", "File x$y not found!"},  // an inserted '$' is not replaced again
                      MessageCase{14, "ignored", "Invalid file format!"},  // no '$' in the string
                      MessageCase{6, nullptr, "Can not open $ File!"},
                      MessageCase{9999, "x", "Error!"}));                 // no such string

TEST(ShowMessage, SinkReceivesTextCaptionAndStyle) {
  MessageRequest seen{};
  SetMessageSink([&](const MessageRequest& r) {
    seen = r;
    return IDNO;
  });
  EXPECT_EQ(ShowMessage(HWND{}, 13, "F.TSM", MB_ICONEXCLAMATION), IDNO);
  // The sink holds a reference to the local `seen`, so it must be removed before this test
  // returns.
  SetMessageSink(nullptr);
  EXPECT_EQ(seen.text, "File F.TSM not found!");
  EXPECT_EQ(seen.caption, "Tessaly");
  EXPECT_EQ(seen.stringId, 13);
  EXPECT_EQ(seen.style, MB_ICONEXCLAMATION);
}

TEST(ShowMessage, DefaultSinkPrintsToStderr) {
  ::testing::internal::CaptureStderr();
  // Relies on no sink being set, so a test that sets one has to clear it.
  ShowMessage(HWND{}, 10, nullptr, MB_ICONEXCLAMATION);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tessaly: Read data error!\n");
}

}  // namespace
}  // namespace tessaly
