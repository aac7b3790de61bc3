// Keys as the user presses them: Qt key events on the main window, taken
// through the program's own loop step (accelerators first).
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "document/new_form_state.h"
#include "platform/menu/accelerator.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/qt_input.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

class ShellKeysTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start());
    NewForm().newPaperIndex = kUserSizeRow;
    NewForm().newPageWidth = 850;
    NewForm().newPageHeight = 1100;
    QueueDialogAnswer(IDD_NEW_FORM, 1);
    Command(IDM_NEW);
    Command(IDM_SCALE_50);
    ASSERT_EQ(View().zoomIndex, kScale50Index);
  }

  // What the message loop does with each message, until none waits.
  static void RunLoopStep() {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      if (TranslateAccelerator(App().mainWindow, Shell().accelerators, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  void Key(int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
    PressKey(Main(), qtKey, text, mods);
    ReleaseKey(Main(), qtKey, mods);
    RunLoopStep();
  }

  static constexpr int kScale50Index = IDM_SCALE_50 - IDM_FULL_PAGE;
};

struct ZoomKeyCase {
  int qtKey;
  const char* text;
  Qt::KeyboardModifiers mods;
  int step;  // +1 zoom in, -1 zoom out
};

class ZoomKeys : public ShellKeysTest, public ::testing::WithParamInterface<ZoomKeyCase> {};

TEST_P(ZoomKeys, ZoomInAndOutFromTheKeyboard) {
  const ZoomKeyCase& c = GetParam();
  Key(c.qtKey, c.text, c.mods);
  EXPECT_EQ(View().zoomIndex, kScale50Index + c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ZoomKeys,
    ::testing::Values(ZoomKeyCase{Qt::Key_Plus, "+", Qt::ControlModifier | Qt::KeypadModifier, +1},
                      ZoomKeyCase{Qt::Key_Minus, "-", Qt::ControlModifier | Qt::KeypadModifier, -1},
                      ZoomKeyCase{Qt::Key_Equal, "=", Qt::ControlModifier, +1},
                      // "+" typed with Shift on the '=' key, or on a key of its own.
                      ZoomKeyCase{Qt::Key_Plus, "+", Qt::ControlModifier | Qt::ShiftModifier, +1},
                      ZoomKeyCase{Qt::Key_Plus, "+", Qt::ControlModifier, +1},
                      ZoomKeyCase{Qt::Key_Minus, "-", Qt::ControlModifier, -1},
                      // Without Ctrl the keys are plain typing.
                      ZoomKeyCase{Qt::Key_Equal, "=", Qt::NoModifier, 0},
                      ZoomKeyCase{Qt::Key_Minus, "-", Qt::NoModifier, 0}));

// Ctrl went down for a shortcut whose dialog then took the keyboard: its
// release never reached the main window. A plain keypad plus is no zoom.
TEST_F(ShellKeysTest, PlainKeyAfterAShortcutWhoseReleaseWasLostDoesNothing) {
  PressKey(Main(), Qt::Key_Control, {}, Qt::ControlModifier);
  RunLoopStep();
  ASSERT_LT(GetKeyState(VK_CONTROL), 0);
  Key(Qt::Key_Plus, "+", Qt::KeypadModifier);
  EXPECT_EQ(View().zoomIndex, kScale50Index);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
}  // namespace tessaly::test
