// One copy per desktop session, on real X servers: a start on another
// display runs a copy of its own; a second start on the same display hands
// its file over and brings the first window to the front.
#include <gtest/gtest.h>

#include "tests/x11/desktop.h"

namespace tessaly::test {
namespace {

TEST(SingleInstanceOnX, EachDisplayRunsItsOwnCopy) {
  XDesktop first, second;
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  ScratchHome home("sessions");  // one user: one runtime folder for both
  ChildProcess a = StartProgram(home, first.display(), {home.CopySample("a")});
  ASSERT_FALSE(first.WaitForWindow("^Tessaly - ", 20000).empty());
  ChildProcess b = StartProgram(home, second.display(), {home.CopySample("b")});
  EXPECT_FALSE(second.WaitForWindow("^Tessaly - ", 20000).empty()) << "no window on the second display";
  EXPECT_EQ(b.WaitForExit(1000), -1) << "the second display's copy ended";
  EXPECT_TRUE(a.Running());
}

struct ForegroundCase {
  const char* name;
  bool windowManager;
  const char* startupId;  // the launcher's, for the second start; "" none
};

class SecondStartOnX : public ::testing::TestWithParam<ForegroundCase> {};

TEST_P(SecondStartOnX, OpensItsFileInTheFirstWindowBroughtToTheFront) {
  const ForegroundCase& c = GetParam();
  XDesktop desktop;
  ASSERT_TRUE(desktop.ok());
  if (c.windowManager) {
    ASSERT_TRUE(desktop.StartWindowManager());
  }
  ScratchHome home("foreground");
  ChildProcess first = StartProgram(home, desktop.display(), {home.CopySample("first")});
  const std::string main = desktop.WaitForWindow("^Tessaly - ", 20000);
  ASSERT_FALSE(main.empty());
  // The user goes to another program.
  ChildProcess other({"xmessage", "-title", "Another program", "-geometry", "+0+0", "The user works here."},
                     {{"DISPLAY", desktop.display()}}, "");
  const std::string otherWindow = desktop.WaitForWindow("^Another program$", 10000);
  ASSERT_FALSE(otherWindow.empty());
  desktop.Tool("xdotool windowactivate --sync " + otherWindow);
  desktop.Tool("xdotool windowfocus --sync " + otherWindow);
  desktop.Tool("xdotool windowraise " + otherWindow);
  SleepMs(300);
  ASSERT_NE(desktop.FocusWindow(), main);

  const std::string form = home.CopySample("second");
  std::map<std::string, std::string> launch;
  if (*c.startupId != '\0') launch["DESKTOP_STARTUP_ID"] = c.startupId;
  ChildProcess second = StartProgram(home, desktop.display(), {form}, launch);
  EXPECT_EQ(second.WaitForExit(10000), 0);
  EXPECT_FALSE(desktop.WaitForWindow("^Tessaly - " + form + "$", 10000).empty()) << "the file did not open";
  bool inFront = false;
  for (int i = 0; i < 100 && !inFront; ++i, SleepMs(50)) {
    inFront = desktop.FocusWindow() == main && (!c.windowManager || desktop.ActiveWindow() == main);
  }
  EXPECT_TRUE(inFront) << "focus " << desktop.FocusWindow() << " active " << desktop.ActiveWindow() << " main "
                       << main;
  if (*c.startupId != '\0') {
    EXPECT_NE(desktop.Tool("xprop -id " + main + " _NET_STARTUP_ID").find(c.startupId), std::string::npos);
  }
  EXPECT_TRUE(first.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, SecondStartOnX,
    ::testing::Values(ForegroundCase{"BareServer", false, ""}, ForegroundCase{"WithWindowManager", true, ""},
                      ForegroundCase{"WithALaunchersStartupId", true, "tessaly-test-launch-1"}),
    [](const ::testing::TestParamInfo<ForegroundCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaly::test
