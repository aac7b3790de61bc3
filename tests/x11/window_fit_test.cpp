// The main window on real screens, under a window manager: its frame, with
// the status bar at the bottom of the client area, fits the screen.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/x11/desktop.h"

namespace tessaly::test {
namespace {

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

int FieldAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + label.size()));
}

Geometry ClientGeometry(const XDesktop& desktop, const std::string& window) {
  const std::string info = desktop.Tool("xwininfo -id " + window);
  return Geometry{FieldAfter(info, "Absolute upper-left X:"), FieldAfter(info, "Absolute upper-left Y:"),
                  FieldAfter(info, "Width:"), FieldAfter(info, "Height:")};
}

// left, right, top, bottom
std::vector<int> FrameExtents(const XDesktop& desktop, const std::string& window) {
  std::string text = desktop.Tool("xprop -id " + window + " _NET_FRAME_EXTENTS");
  const size_t equals = text.find('=');
  std::vector<int> extents;
  if (equals == std::string::npos) return extents;
  std::stringstream numbers(text.substr(equals + 1));
  for (std::string n; std::getline(numbers, n, ',');) extents.push_back(std::stoi(n));
  return extents;
}

class WindowFitOnX : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowFitOnX, FrameFitsTheScreen) {
  const std::string screen = GetParam();
  const int screenWidth = std::stoi(screen);
  const int screenHeight = std::stoi(screen.substr(screen.find('x') + 1));
  XDesktop desktop(screen + "x24");
  ASSERT_TRUE(desktop.ok());
  ASSERT_TRUE(desktop.StartWindowManager());
  ScratchHome home("fit");
  ChildProcess program = StartProgram(home, desktop.display(), {home.CopySample("forms")});
  const std::string main = desktop.WaitForWindow("^Tessaly - ", 20000);
  ASSERT_FALSE(main.empty());
  std::vector<int> frame;
  Geometry client;
  // Once the window manager has framed it, the window is fitted again.
  for (int i = 0; i < 100; ++i, SleepMs(50)) {
    frame = FrameExtents(desktop, main);
    client = ClientGeometry(desktop, main);
    if (frame.size() == 4 && client.y + client.height + frame[3] <= screenHeight) break;
  }
  ASSERT_EQ(frame.size(), 4u) << "the window manager gave no frame";
  EXPECT_GE(client.x - frame[0], 0);
  EXPECT_GE(client.y - frame[2], 0);
  EXPECT_LE(client.x + client.width + frame[1], screenWidth);
  EXPECT_LE(client.y + client.height + frame[3], screenHeight) << "the bottom of the window is off the screen";
  // And it still fills the screen: nothing of the screen is wasted.
  EXPECT_GE(client.width + frame[0] + frame[1], screenWidth - 2);
  EXPECT_GE(client.height + frame[2] + frame[3], screenHeight - 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitOnX, ::testing::Values("1280x1024", "2560x1440", "3840x2160"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name[name.find('x')] = '_';
                           return "Screen" + name;
                         });

}  // namespace
}  // namespace tessaly::test
