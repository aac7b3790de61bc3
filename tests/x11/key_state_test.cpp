// Modifier keys whose release goes to a Qt dialog or menu, on a real X
// server: afterwards plain keys act as plain keys.
#include <gtest/gtest.h>

#include "tests/x11/desktop.h"

namespace tessaly::test {
namespace {

class KeyStateOnX : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desktop_.ok());
    if (GetParam()) {
      ASSERT_TRUE(desktop_.StartWindowManager());
    }
    program_ = StartProgram(home_, desktop_.display(), {});
    main_ = desktop_.WaitForWindow("^Tessaly - ", 20000);
    ASSERT_FALSE(main_.empty()) << "the program's window did not appear";
    // The pointer over the page, the keyboard on the window.
    desktop_.Tool("xdotool mousemove --window " + main_ + " 400 300");
    desktop_.Tool("xdotool windowactivate --sync " + main_);
    desktop_.Tool("xdotool windowfocus --sync " + main_);
    SleepMs(300);
  }
  void TearDown() override { program_.Stop(); }

  // F1 with no modifier down shows the help.
  void ExpectPlainF1ShowsHelp() {
    desktop_.Tool("xdotool key F1");
    EXPECT_FALSE(desktop_.WaitForWindow("^Tessaly Help - Help$", 5000).empty()) << "plain F1 showed no help";
  }

  XDesktop desktop_;
  ScratchHome home_{"keys"};
  ChildProcess program_;
  std::string main_;
};

TEST_P(KeyStateOnX, CtrlReleasedInTheFileDialogIsUpAfterwards) {
  desktop_.Tool("xdotool keydown ctrl key o");
  const std::string open = desktop_.WaitForWindow("^Open$", 5000);
  ASSERT_FALSE(open.empty()) << "Ctrl+O did not open the file dialog";
  SleepMs(200);
  desktop_.Tool("xdotool keyup ctrl");  // into the dialog
  desktop_.Tool("xdotool key Escape");
  ASSERT_TRUE(desktop_.WindowGone("^Open$", 5000));
  SleepMs(300);
  // A plain n is no Ctrl+N.
  desktop_.Tool("xdotool key n");
  EXPECT_TRUE(desktop_.WaitForWindow("^Create New Form$", 1500).empty()) << "a plain n ran New";
  ExpectPlainF1ShowsHelp();
  EXPECT_TRUE(program_.Running());
}

TEST_P(KeyStateOnX, AltReleasedInAMenuIsUpAfterwards) {
  desktop_.Tool("xdotool keydown alt key f");
  SleepMs(500);
  desktop_.Tool("xdotool keyup alt");  // into the open menu
  desktop_.Tool("xdotool key Escape");
  SleepMs(200);
  desktop_.Tool("xdotool key Escape");
  SleepMs(300);
  ExpectPlainF1ShowsHelp();
  EXPECT_TRUE(program_.Running());
}

INSTANTIATE_TEST_SUITE_P(Desktops, KeyStateOnX, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("WithWindowManager") : std::string("BareServer");
                         });

}  // namespace
}  // namespace tessaly::test
