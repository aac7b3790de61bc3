#include "platform/instance/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <unistd.h>

#include "tests/platform/support/qt_app.h"

namespace tessaly::test {
namespace {

// A channel name of its own per test run, so parallel runs never meet.
std::string TestApp(const char* suffix) {
  return std::string("tessaly-test-") + suffix + "-" + std::to_string(getpid());
}

void RunEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(SingleInstanceTest, SecondStartHandsItsCommandLineToTheFirst) {
  EnsureQtApp();
  std::vector<std::string> received;
  SingleInstance first(TestApp("handover"));
  ASSERT_EQ(first.Claim("", [&](const std::string& line) { received.push_back(line); }),
            InstanceRole::First);
  SingleInstance second(TestApp("handover"));
  EXPECT_EQ(second.Claim("C:\\FORMS\\INVOICE.TSM", nullptr), InstanceRole::Second);
  RunEventsFor(50);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], "C:\\FORMS\\INVOICE.TSM");
  SingleInstance third(TestApp("handover"));
  EXPECT_EQ(third.Claim("", nullptr), InstanceRole::Second);
  RunEventsFor(50);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1], "");
}

TEST(SingleInstanceTest, AfterTheFirstEndsTheNextStartIsFirstAgain) {
  EnsureQtApp();
  {
    SingleInstance first(TestApp("restart"));
    ASSERT_EQ(first.Claim("", nullptr), InstanceRole::First);
  }
  SingleInstance again(TestApp("restart"));
  EXPECT_EQ(again.Claim("", nullptr), InstanceRole::First);
}

TEST(SingleInstanceTest, OversizedCommandLineIsRefusedAndTheFirstKeepsListening) {
  EnsureQtApp();
  std::vector<std::string> received;
  SingleInstance first(TestApp("oversized"));
  ASSERT_EQ(first.Claim("", [&](const std::string& line) { received.push_back(line); }),
            InstanceRole::First);
  SingleInstance second(TestApp("oversized"));
  std::string huge(SingleInstance::kMaxCommandLine + 1, 'x');
  EXPECT_EQ(second.Claim(huge, nullptr, 300), InstanceRole::Second);
  RunEventsFor(50);
  EXPECT_TRUE(received.empty());
  SingleInstance third(TestApp("oversized"));
  EXPECT_EQ(third.Claim("ok.tsm", nullptr), InstanceRole::Second);
  RunEventsFor(50);
  EXPECT_EQ(received, (std::vector<std::string>{"ok.tsm"}));
}

TEST(SingleInstanceTest, ChannelNameCarriesTheUser) {
  SingleInstance instance("tessaly");
  EXPECT_EQ(instance.channel(), "tessaly-" + std::to_string(getuid()));
}

}  // namespace
}  // namespace tessaly::test
