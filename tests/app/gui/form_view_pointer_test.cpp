// The form view under the pointer: the active tool's help line, and the
// right button stepping through the tools.
#include <gtest/gtest.h>

#include "app/gui/shell_state.h"
#include "document/new_form_state.h"
#include "panes/gui/status_bar.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/qt_input.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

// Each test drives the form view with synthetic mouse input and reads the outcome from shared
// state: the status bar's help id, the active tool, the menu check and the class cursor. The
// fixture starts the shell without a page, and tests that need one call NewPage first. The pointer
// helpers pump the queue after their input, so expectations run once its messages are handled.
class FormViewPointerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start());
  }
  void NewPage() {
    NewForm().newPaperIndex = kUserSizeRow;
    NewForm().newPageWidth = 850;
    NewForm().newPageHeight = 1100;
    // The answer must be queued before the command, because the paper dialog asks for it while
    // IDM_NEW is being handled.
    QueueDialogAnswer(IDD_NEW_FORM, 1);
    Command(IDM_NEW);
    Pump();
  }
  void PointAt(HWND hwnd) {
    MoveMouse(hwnd, 40, 40);
    Pump();
  }
  void RightClick(HWND hwnd) {
    PressMouse(hwnd, 40, 40, Qt::RightButton);
    ReleaseMouse(hwnd, 40, 40, Qt::RightButton);
    Pump();
  }
  static bool Checked(uint16_t item) { return GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED; }
};

TEST_F(FormViewPointerTest, PointerOverTheViewShowsTheActiveToolsHelp) {
  NewPage();
  const HWND view = Shell().formView;
  PointAt(view);
  EXPECT_EQ(StatusBarHelpId(), 1064);
  EXPECT_EQ(HelpContext().helpStringId, 1064);
  Command(IDM_TOOL_SELECT_FIELD);
  PointAt(view);
  EXPECT_EQ(StatusBarHelpId(), 1065);
  Command(IDM_TOOL_SELECT_IMAGE);
  PointAt(view);
  EXPECT_EQ(StatusBarHelpId(), 1066);
  // The view's class cursor is still the tool's.
  EXPECT_EQ(GetClassWord(view, GCW_HCURSOR), static_cast<WORD>(Shell().toolCursors[2]));
}

TEST_F(FormViewPointerTest, RightButtonStepsToTheNextTool) {
  NewPage();
  const HWND view = Shell().formView;
  // Input Data is active at the start, so the third click has to wrap around to it.
  const int16_t order[] = {kToolSelectField, kToolSelectImage, kToolInputData};
  for (int16_t tool : order) {
    RightClick(view);
    EXPECT_EQ(Painting().activeTool, tool);
    // The tool commands are numbered in tool order, so adding the tool number to the first id
    // gives its menu item.
    EXPECT_TRUE(Checked(IDM_TOOL_INPUT_DATA + tool));
    EXPECT_EQ(GetClassWord(view, GCW_HCURSOR), static_cast<WORD>(Shell().toolCursors[tool]));
  }
}

TEST_F(FormViewPointerTest, RightButtonWithoutAPageDoesNothing) {
  // Only SetUp has run here, so the view exists but holds no page.
  RightClick(Shell().formView);
  EXPECT_EQ(Painting().activeTool, kToolInputData);
  EXPECT_TRUE(Checked(IDM_TOOL_INPUT_DATA));
}

}  // namespace
}  // namespace tessaly::test
