// Start-up as the program runs it: the panes at their places, the menus and
// the title, with and without the toolbox and the rulers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/gui/shell_state.h"
#include "panes/gui/rulers.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/profile.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tools/font_list.h"

namespace tessaly::test {
namespace {

// GetMenuState returns a set of flags, and the item is looked up by command id rather than by
// position, so only the check bit is kept.
bool Checked(uint16_t item) { return GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED; }

// RECT holds edges, not sizes: Rect(23, 27, 777, 24) gives left 23, top 27, right 800, bottom 51.
// The sums are cast to 16 bits, so they must fit in int16_t.
RECT Rect(int x, int y, int w, int h) { return RECT{int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + h)}; }

// Uses EXPECT for each edge, so one run reports every edge that is off, labelled with the pane's
// name.
void ExpectPlace(const RECT& actual, const RECT& expected, const char* pane) {
  EXPECT_EQ(actual.left, expected.left) << pane;
  EXPECT_EQ(actual.top, expected.top) << pane;
  EXPECT_EQ(actual.right, expected.right) << pane;
  EXPECT_EQ(actual.bottom, expected.bottom) << pane;
}

class StartUpTest : public ShellTest {};

TEST_F(StartUpTest, ReferenceDeviceDisplayAndFontsAreReady) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Process().referenceDpi, 300);
  EXPECT_EQ(Doc().xDpi, 300);
  EXPECT_GT(Process().displayWidth, 0);
  EXPECT_GT(Fonts().count, 0);
  EXPECT_EQ(Title(), "Tessaly - Untitled");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StartUpTest, WithToolboxAndRulersEveryPaneIsAtItsPlace) {
  ASSERT_TRUE(Start());
  SetMainClientSize(800, 600);
  const ShellState& shell = Shell();
  ExpectPlace(PlaceOf(shell.toolbox), Rect(0, 0, 800, 28), "toolbox");
  // The toolbox is 28 high but the rulers start at 27, sharing its last pixel row. The 24-pixel
  // corner overlaps both rulers by one pixel in the same way, as they start at x 23 and y 50.
  ExpectPlace(PlaceOf(Rulers().corner), Rect(0, 27, 24, 24), "ruler corner");
  ExpectPlace(PlaceOf(Rulers().horizontal), Rect(23, 27, 777, 24), "horizontal ruler");
  ExpectPlace(PlaceOf(Rulers().vertical), Rect(0, 50, 24, 600 - 27 - 20 - 63 - 23), "vertical ruler");
  // No page: the view fills the space, one pixel inside the toolbox's border.
  ExpectPlace(PlaceOf(shell.formView), Rect(23, 50, 800 + 1 - 23, 600 + 1 - 27 - 23 - 20 - 64), "form view");
  // Counted up from the bottom: 600 - 20 puts the status bar at 580, and another 64 puts the edit
  // panel at 516. The page overview is 64 + 20 = 84 square, which leaves 800 - 84 = 716 for the
  // other two.
  ExpectPlace(PlaceOf(shell.editPanel), Rect(0, 516, 716, 64), "edit panel");
  ExpectPlace(PlaceOf(shell.statusBar), Rect(0, 580, 716, 20), "status bar");
  ExpectPlace(PlaceOf(shell.pageOverview), Rect(716, 516, 84, 84), "page overview");
  EXPECT_TRUE(Checked(IDM_TOOLBAR));
  EXPECT_TRUE(Checked(IDM_RULER));
}

TEST_F(StartUpTest, WithoutToolboxAndRulersTheViewStartsAtTheCorner) {
  // Has to come before Start, which takes the settings in.
  WriteSettings("ToolBox=0\nRuler=0\n");
  ASSERT_TRUE(Start());
  SetMainClientSize(640, 480);
  const ShellState& shell = Shell();
  // Switched off in the settings, the toolbox has no window at all: its handle is null, not merely
  // hidden.
  EXPECT_EQ(shell.toolbox, HWND{});
  EXPECT_FALSE(RulersExist());
  ExpectPlace(PlaceOf(shell.formView), Rect(0, 0, 641, 480 + 1 - 20 - 64), "form view");
  EXPECT_FALSE(Checked(IDM_TOOLBAR));
  EXPECT_FALSE(Checked(IDM_RULER));
}

TEST_F(StartUpTest, ToolboxWithoutRulersPutsTheViewAt27) {
  WriteSettings("Ruler=0\n");
  ASSERT_TRUE(Start());
  SetMainClientSize(640, 480);
  // The toolbox's 28 rows less the border row it shares with the view.
  EXPECT_EQ(PlaceOf(Shell().formView).top, 27);
  EXPECT_EQ(PlaceOf(Shell().formView).left, 0);
}

TEST_F(StartUpTest, FormMenusAreGreyUntilAFormIsOpen) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(PopupEnabled(0));
  for (int position = 1; position <= 5; ++position) EXPECT_FALSE(PopupEnabled(position)) << position;
  EXPECT_TRUE(PopupEnabled(6));
}

TEST_F(StartUpTest, SortModeFromTheSettingsIsChecked) {
  WriteSettings("Layout=1\n");
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Checked(IDM_SORT_RIGHT_TO_LEFT));
  EXPECT_FALSE(Checked(IDM_SORT_TOP_DOWN));
}

TEST_F(StartUpTest, ToggledToolboxAndRulersRelayTheView) {
  ASSERT_TRUE(Start());
  SetMainClientSize(800, 600);
  Command(IDM_TOOLBAR);
  Command(IDM_RULER);
  EXPECT_FALSE(IsWindowVisible(Shell().toolbox));
  EXPECT_FALSE(RulersExist());
  EXPECT_EQ(PlaceOf(Shell().formView).top, 0);
  EXPECT_FALSE(Checked(IDM_RULER));
  char value[8] = {};
  // With the empty default, a key that the toggle had not stored would read back as "", so "0"
  // proves the write.
  GetProfileString("Tessaly", "Ruler", "", value, sizeof value);
  EXPECT_STREQ(value, "0");
  Command(IDM_TOOLBAR);
  EXPECT_TRUE(IsWindowVisible(Shell().toolbox));
  // The rulers are still off, so the view starts at 27 and not at 50.
  EXPECT_EQ(PlaceOf(Shell().formView).top, 27);
}

TEST_F(StartUpTest, LogoShowsOnlyWithoutACommandLine) {
  // Written directly because WriteSettings keeps the logo off.
  std::ofstream(dir_ + "/win.ini") << "[Tessaly]\nShowLogo=1\n";
  // Queued before Start because the dialog comes up during it; no answer left over afterwards
  // proves that the logo took it.
  QueueDialogAnswer(IDD_LOGO, 0);
  ASSERT_TRUE(Start());
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_TRUE(UnansweredDialogs().empty());
}

TEST_F(StartUpTest, CommandLineFileOpensInsteadOfTheLogo) {
  // The logo is enabled but has no answer queued, so showing it would leave an entry in
  // UnansweredDialogs.
  std::ofstream(dir_ + "/win.ini") << "[Tessaly]\nShowLogo=1\n";
  const std::string form = CopySampleForm(dir_);
  ASSERT_TRUE(Start(form));
  EXPECT_TRUE(UnansweredDialogs().empty());
  EXPECT_TRUE(Doc().documentOpen);
  // Opened, not changed: the title names the form, and closing asks nothing.
  EXPECT_EQ(Title(), "Tessaly - " + form);
  EXPECT_FALSE(Doc().modified);
  EXPECT_FALSE(Doc().imageChanged);
  SendMessage(Main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(Main()));
  EXPECT_TRUE(Messages().empty());
}

// The reading order chosen in the Preference dialog is kept for the next
// start: closing leaves "Layout" alone.
TEST_F(StartUpTest, ClosingKeepsTheChosenOrderAndQuits) {
  WriteSettings("Layout=1\n");
  ASSERT_TRUE(Start());
  SendMessage(Main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(Main()));
  // The default 7 differs from the stored value, so a deleted key could not pass for the kept 1.
  EXPECT_EQ(GetProfileInt("Tessaly", "Layout", 7), 1);
  MSG msg;
  // Stays set once WM_QUIT has been seen, while the loop drains the rest of the queue.
  bool quit = false;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) quit = quit || msg.message == WM_QUIT;
  EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace tessaly::test
