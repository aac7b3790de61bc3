// Walking the fields in reading order: Tab, Shift+Tab, the Field menu, the
// sort commands and Select Field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/gui/shell_state.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "tools/input_tool_state.h"
#include "platform/menu/menu.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/tools/gui/filling_fixture.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

class NavigationTest : public FillingTest {
protected:
  void SetUp() override {
    FillingTest::SetUp();
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 3000)));
    Command(IDM_ACTUAL_SIZE);
    Pump();
  }
  // Three fields typed top to bottom in the order middle, bottom, top.
  void TypeThree() {
    for (auto [y, text] : {std::pair{400, u"middle"}, std::pair{600, u"bottom"}, std::pair{200, u"top"}}) {
      ClickView(100, y);
      Type(text);
    }
    ClickView(600, 100);  // a bar on paper: no field current
  }
  std::string CurrentText() { return Current() >= 0 ? TextOf(Current()) : std::string(); }
  bool Checked(uint16_t item) { return GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED; }
};

TEST_F(NavigationTest, TabWalksInReadingOrderAndWraps) {
  TypeThree();
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "top");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "middle");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "bottom");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "top");
  EXPECT_EQ(EditText(), "top");
  EXPECT_EQ(Editing().inputMark, Record(Current()).rect);
}

TEST_F(NavigationTest, ShiftTabFromNoFieldGoesToTheLastAndBackwardsWraps) {
  TypeThree();
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(CurrentText(), "bottom");
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(CurrentText(), "middle");
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(CurrentText(), "bottom");
}

// A new field is sorted in at once: Tab after typing it reaches its
// geometric successor, not the field made before it.
TEST_F(NavigationTest, TabAfterTypingANewFieldReachesItsGeometricSuccessor) {
  TypeThree();
  ClickView(100, 500);
  Type(u"between");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "bottom");
}

TEST_F(NavigationTest, TabWithTheSelectFieldToolSwitchesBackAndGoesToTheFirstField) {
  TypeThree();
  Command(IDM_TOOL_SELECT_FIELD);
  Pump();
  ASSERT_EQ(Painting().activeTool, kToolSelectField);
  EXPECT_EQ(GetFocus(), Main());
  EXPECT_EQ(Editing().inputMark.bottom, -1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Painting().activeTool, kToolInputData);
  EXPECT_EQ(CurrentText(), "top");
}

TEST_F(NavigationTest, FieldMenuFirstLastAndAFieldOutOfViewBroughtIn) {
  ClickView(100, 200);
  Type(u"near");
  ClickPage(100, 2800);  // far below the view: reached by clicking after a scroll
  Type(u"far");
  Command(IDM_FIRST_FIELD);
  Pump();
  EXPECT_EQ(CurrentText(), "near");
  EXPECT_EQ(tessaly::View().scrollY, 0);
  Command(IDM_LAST_FIELD);
  Pump();
  EXPECT_EQ(CurrentText(), "far");
  const RECT far = Record(Current()).rect;
  RECT client{};
  GetClientRect(View(), &client);
  EXPECT_EQ(tessaly::View().scrollY, std::min<int>(far.top - 40, 3000 - (client.bottom + 1)));
  EXPECT_EQ(Editing().inputMark.top, far.top - tessaly::View().scrollY);
}

TEST_F(NavigationTest, SortCommandsSwitchTheOrderAndTheCheckMark) {
  ClickView(500, 200);
  Type(u"right high");
  ClickView(100, 300);
  Type(u"left low");
  EXPECT_TRUE(Checked(IDM_SORT_TOP_DOWN));
  Command(IDM_SORT_RIGHT_TO_LEFT);
  Pump();
  EXPECT_EQ(Process().fieldSortMode, kSortModeRightToLeft);
  EXPECT_TRUE(Checked(IDM_SORT_RIGHT_TO_LEFT));
  EXPECT_FALSE(Checked(IDM_SORT_TOP_DOWN));
  ClickView(600, 900);
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "right high");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "left low");
  // A new field now re-sorts right-to-left too.
  ClickView(300, 100);
  Type(u"middle column");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CurrentText(), "left low");
  Command(IDM_SORT_TOP_DOWN);
  Pump();
  EXPECT_TRUE(Checked(IDM_SORT_TOP_DOWN));
  EXPECT_EQ(TextOf(FirstLiveField()), "middle column");
}

TEST_F(NavigationTest, TheModeInForceWithAnOrderUnchangedDoesNotReSort) {
  ClickView(100, 200);
  Type(u"a");
  ClickView(100, 400);
  Type(u"b");
  Pump();
  ASSERT_FALSE(Doc().orderDirty);
  // Relinked by hand, the chain is not what the positions say; the command
  // leaves it so while nothing moved.
  FieldSlotLinks first, second;
  ReadSlotLinks(0, first);
  ReadSlotLinks(1, second);
  WriteSlotLinks(0, FieldSlotLinks{first.flags, 1, -1});
  WriteSlotLinks(1, FieldSlotLinks{second.flags, -1, 0});
  Doc().head = 1;
  Doc().tail = 0;
  Command(IDM_SORT_TOP_DOWN);
  EXPECT_EQ(Doc().head, 1);
  Doc().orderDirty = true;
  Command(IDM_SORT_TOP_DOWN);
  EXPECT_EQ(Doc().head, 0);
  EXPECT_FALSE(Doc().orderDirty);
}

// Select Field (F8) at a bar opens the field the bar stands on.
TEST_F(NavigationTest, SelectFieldOpensTheFieldAtTheBar) {
  ClickView(100, 200);
  Type(u"target");
  const RECT target = Record(Current()).rect;
  Key(Qt::Key_Right, Qt::ShiftModifier);  // the bar leaves the field, no field current
  ASSERT_EQ(Current(), -1);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_LT(Editing().inputMark.left, target.right);
  Key(Qt::Key_F8);
  EXPECT_EQ(CurrentText(), "target");
  EXPECT_EQ(Editing().inputMark, target);
  EXPECT_EQ(InputTool().dragState, DragState::Idle);
}

TEST_F(NavigationTest, NoFieldLeavesTheMarkAsItWas) {
  ClickView(300, 300);
  const RECT bar = Editing().inputMark;
  Key(Qt::Key_Tab);
  Command(IDM_LAST_FIELD);
  Pump();
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(Editing().inputMark, bar);
}

}  // namespace
}  // namespace tessaly::test
