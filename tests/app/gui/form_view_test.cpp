// The form view window's own handling: keys typed while it has the focus,
// the right click that switches tools, the focus coming back with the
// program's activation, and the active tool's help line.
#include <gtest/gtest.h>

#include "document/editing_state.h"
#include "panes/gui/status_bar.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "resources/command_ids.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/filling_fixture.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

class FormViewTest : public FillingTest {
protected:
  void SetUp() override {
    FillingTest::SetUp();
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 1600)));
  }
};

TEST_F(FormViewTest, KeysTypedWhileTheViewHasTheFocusGoToTheField) {
  ClickView(200, 300);
  SetFocus(View());
  Type(u"via view");
  EXPECT_EQ(GetFocus(), Edit());
  ASSERT_GE(Current(), 0);
  EXPECT_EQ(TextOf(Current()), "via view");
}

TEST_F(FormViewTest, ARightClickSwitchesToTheNextTool) {
  for (int16_t expected : {kToolSelectField, kToolSelectImage, kToolInputData}) {
    PressMouse(View(), 100, 100, Qt::RightButton);
    ReleaseMouse(View(), 100, 100, Qt::RightButton);
    Pump();
    EXPECT_EQ(Painting().activeTool, expected);
  }
}

TEST_F(FormViewTest, ComingBackToTheProgramPutsTheFocusInTheEditControl) {
  ClickView(200, 300);
  SetFocus(Main());
  SendMessage(Main(), WM_ACTIVATEAPP, 0, 0);
  SendMessage(Main(), WM_ACTIVATEAPP, 1, 0);
  Pump();
  EXPECT_EQ(GetFocus(), Edit());
  EXPECT_EQ(Painting().focusRequest, 0);
  EXPECT_NE(Editing().inputMark.bottom, -1);  // leaving and coming back keeps the mark
}

TEST_F(FormViewTest, ThePointerOverTheViewShowsTheActiveToolsHelp) {
  MoveMouse(View(), 50, 50);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), 1064);
  Command(IDM_TOOL_SELECT_FIELD);
  MoveMouse(View(), 60, 60);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), 1065);
}

}  // namespace
}  // namespace tessaly::test
