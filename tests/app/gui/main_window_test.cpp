// The main window's own work: the save question, the scale commands and the
// help line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/gui/main_window.h"

#include "app/app_globals.h"
#include "app/gui/modal_dialog.h"
#include "app/gui/shell_state.h"
#include "dialogs/gui/about_dialog.h"
#include "document/form_document.h"
#include "document/new_form_state.h"
#include "panes/gui/status_bar.h"
#include "platform/base/message_box_codes.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// Commands and window messages go to a running shell, and the tests read the results from the
// document, view, menu and status bar state. Dialogs and message boxes are answered from queues,
// so an answer has to be queued before the command or message that brings up its box. SetUp leaves
// the shell without a page; NewPage adds one through the File New command. Tests of the save
// question then set the modified flag directly instead of editing the page.
class MainWindowTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start());
  }
  // File New with the paper dialog left at a user-defined size.
  void NewPage(SIZE size) {
    // These fields preset the paper dialog, and the queued 1 accepts it with them unchanged.
    NewForm().newPaperIndex = kUserSizeRow;
    NewForm().newPageWidth = size.cx;
    NewForm().newPageHeight = size.cy;
    QueueDialogAnswer(IDD_NEW_FORM, 1);
    Command(IDM_NEW);
  }
  bool Checked(uint16_t item) { return GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED; }
};

TEST_F(MainWindowTest, SaveQuestionCancelKeepsWindowAndDocument) {
  NewPage({850, 1100});
  Doc().modified = true;
  // SendMessage returns only after the close has been handled, so the answer must be waiting by
  // then.
  QueueMessageBoxAnswer(IDCANCEL);
  SendMessage(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_TRUE(Doc().modified);
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_EQ(MessageBoxes().calls[0].text, "Save changed data ?");
  EXPECT_EQ(MessageBoxes().calls[0].style, MB_ICONQUESTION | MB_YESNOCANCEL);
}

TEST_F(MainWindowTest, SaveQuestionNoCloses) {
  NewPage({850, 1100});
  Doc().modified = true;
  QueueMessageBoxAnswer(IDNO);
  SendMessage(Main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(Main()));
  // Answering No must discard the changes without bringing up a file dialog.
  EXPECT_TRUE(CommonDialogs().fileCalls.empty());
}

TEST_F(MainWindowTest, SaveQuestionYesOnANeverSavedPageRunsSaveAsThenCloses) {
  NewPage({850, 1100});
  Doc().modified = true;
  QueueMessageBoxAnswer(IDYES);
  // The page has no file name yet, so Yes needs a second answer, the path for Save As.
  QueueFileDialogAnswer(dir_ + "/kept.TSM");
  SendMessage(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/kept.TSM"));
  EXPECT_FALSE(IsWindow(Main()));
}

TEST_F(MainWindowTest, SaveQuestionYesWithSaveAsCancelledKeepsTheWindow) {
  NewPage({850, 1100});
  Doc().modified = true;
  QueueMessageBoxAnswer(IDYES);
  // An empty optional stands for a cancelled file dialog.
  QueueFileDialogAnswer(std::nullopt);
  SendMessage(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(Main()));  // the changes were not saved: nothing is lost
  EXPECT_TRUE(Doc().modified);
}

TEST_F(MainWindowTest, NewAfterChangesAsksAndCancelKeepsTheOldPage) {
  NewPage({850, 1100});
  Doc().modified = true;
  QueueMessageBoxAnswer(IDCANCEL);
  // This call writes 900 x 1200 into the dialog's fields, but Cancel stops the command before a
  // page is made, so the document stays 850 wide.
  NewPage({900, 1200});
  EXPECT_EQ(Doc().imageInfo.width, 850);
  EXPECT_TRUE(Doc().modified);
}

// Answering No must not clear the modified flag by itself, since the dialog that follows can still
// be cancelled and the old page then stays open.
TEST_F(MainWindowTest, AnsweringNoThenCancellingTheDialogKeepsTheChanges) {
  NewPage({850, 1100});
  Doc().modified = true;
  QueueMessageBoxAnswer(IDNO);
  QueueDialogAnswer(IDD_NEW_FORM, 0);  // the paper dialog cancelled
  Command(IDM_NEW);
  EXPECT_TRUE(Doc().modified);
  QueueMessageBoxAnswer(IDNO);
  QueueFileDialogAnswer(std::nullopt);  // the Open dialog cancelled
  Command(IDM_OPEN);
  EXPECT_TRUE(Doc().modified);
  QueueMessageBoxAnswer(IDCANCEL);
  SendMessage(Main(), WM_CLOSE, 0, 0);  // so closing still asks
  // One question each from New, Open and the close.
  EXPECT_EQ(MessageBoxes().calls.size(), 3u);
  EXPECT_TRUE(IsWindow(Main()));
}

TEST_F(MainWindowTest, FitWidthOf850PixelsIn401WithRulers) {
  // The window is sized before the page is made, so the fit is worked out for this width.
  SetMainClientSize(401, 500);
  NewPage({850, 1100});
  // 401 - 1 - 25 = 375 pixels across: 850 x 100 / 375.
  EXPECT_EQ(View().zoomIndex, 1);
  // The scale counts page pixels per 100 view pixels, so a larger number means a smaller picture.
  // 85000 / 375 is 226.67, cut to 226.
  EXPECT_EQ(View().zoomScale, 226);
  EXPECT_TRUE(Checked(IDM_FIT_WIDTH));
}

TEST_F(MainWindowTest, FullPageTakesTheLargerRatio) {
  SetMainClientSize(401, 500);
  NewPage({850, 1100});
  Command(IDM_FULL_PAGE);
  // Across 375, down 500 - 1 - 25 - 27 - 20 - 64 = 363: 1100 x 100 / 363.
  EXPECT_EQ(View().zoomIndex, 0);
  // The width alone would give 226, but at that scale the page would be 486 pixels high and
  // overflow the 363 available. The larger ratio fits both directions.
  EXPECT_EQ(View().zoomScale, 303);
  EXPECT_TRUE(Checked(IDM_FULL_PAGE));
  EXPECT_FALSE(Checked(IDM_FIT_WIDTH));
  // The view shrinks to the scaled page + 2: 850 x 100 / 303 = 280 wide.
  RECT view{};
  GetWindowRect(Shell().formView, &view);
  EXPECT_EQ(view.right - view.left, 280 + 2);
}

TEST_F(MainWindowTest, ZoomStopsAtTheListsEnds) {
  NewPage({850, 1100});
  Command(IDM_ACTUAL_SIZE);
  EXPECT_EQ(View().zoomScale, 100);
  Command(IDM_ZOOM_IN);
  // Actual size is the last entry, so zooming in further stays at 7.
  EXPECT_EQ(View().zoomIndex, 7);
  Command(IDM_FULL_PAGE);
  Command(IDM_ZOOM_OUT);
  // Full page is entry 0, so zooming out stays there. The steps back up pass fit width at 1 and
  // reach the first fixed scale, 400, at 2.
  EXPECT_EQ(View().zoomIndex, 0);
  Command(IDM_ZOOM_IN);
  EXPECT_EQ(View().zoomIndex, 1);
  Command(IDM_ZOOM_IN);
  EXPECT_EQ(View().zoomIndex, 2);
  EXPECT_EQ(View().zoomScale, 400);
}

TEST_F(MainWindowTest, ScaleCommandsWaitForAPage) {
  Command(IDM_SCALE_50);
  // Fit width at scale 100 is the state before any page exists, and the command must leave both
  // values alone.
  EXPECT_EQ(View().zoomIndex, 1);
  EXPECT_EQ(View().zoomScale, 100);
}

TEST_F(MainWindowTest, HelpLineFollowsTheMenu) {
  SendMessage(Main(), WM_MENUSELECT, IDM_NEW, MAKELPARAM(MF_HILITE, 0));
  EXPECT_EQ(StatusBarHelpId(), IDM_NEW);
  // For a popup, the message carries the menu handle in place of a command id, marked by MF_POPUP,
  // with the parent menu in the high word.
  SendMessage(Main(), WM_MENUSELECT, static_cast<WPARAM>(Shell().menuPopups[2]),
              MAKELPARAM(MF_POPUP | MF_HILITE, static_cast<uint16_t>(Shell().menu)));
  EXPECT_EQ(StatusBarHelpId(), 1012);
  // A nested popup (Alignment) leaves the text as it was.
  const HMENU alignment = GetSubMenu(Shell().menuPopups[1], 7);
  SendMessage(Main(), WM_MENUSELECT, static_cast<WPARAM>(alignment),
              MAKELPARAM(MF_POPUP | MF_HILITE, static_cast<uint16_t>(Shell().menuPopups[1])));
  EXPECT_EQ(StatusBarHelpId(), 1012);
  // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed, which
  // brings back the default help line.
  SendMessage(Main(), WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
  EXPECT_EQ(StatusBarHelpId(), 1000);
}

TEST_F(MainWindowTest, FileMenuGreysSaveWithoutAPage) {
  const HMENU file = Shell().menuPopups[0];
  SendMessage(Main(), WM_INITMENUPOPUP, static_cast<WPARAM>(file), MAKELPARAM(0, 0));
  EXPECT_TRUE(GetMenuState(file, IDM_SAVE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(file, IDM_OPEN, MF_BYCOMMAND) & MF_GRAYED);
  NewPage({850, 1100});
  // Greying is brought up to date when the popup is about to open, so the message is sent again
  // after the page is made.
  SendMessage(Main(), WM_INITMENUPOPUP, static_cast<WPARAM>(file), MAKELPARAM(0, 0));
  EXPECT_FALSE(GetMenuState(file, IDM_SAVE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(file, IDM_PRINT, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MainWindowTest, AboutRunsItsDialog) {
  QueueDialogAnswer(IDD_ABOUT, 1);
  Command(IDM_ABOUT);
  // An empty queue shows that the command really ran the dialog and took its answer.
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_TRUE(UnansweredDialogs().empty());
}

TEST_F(MainWindowTest, ToolSwitchMovesTheCheckAndTheViewCursor) {
  NewPage({850, 1100});
  EXPECT_EQ(GetClassWord(Shell().formView, GCW_HCURSOR), static_cast<WORD>(Shell().toolCursors[0]));
  Command(IDM_TOOL_SELECT_IMAGE);
  EXPECT_EQ(Painting().activeTool, kToolSelectImage);
  EXPECT_TRUE(Checked(IDM_TOOL_SELECT_IMAGE));
  EXPECT_FALSE(Checked(IDM_TOOL_INPUT_DATA));
  // Without this check, a null cursor on both sides would let the comparison below pass.
  EXPECT_NE(Shell().toolCursors[2], HCURSOR{});
  EXPECT_EQ(GetClassWord(Shell().formView, GCW_HCURSOR), static_cast<WORD>(Shell().toolCursors[2]));
}

TEST_F(MainWindowTest, RulerUnitCommandsSetTheUnit) {
  Command(IDM_UNIT_CM);
  // The unit is stored as the command's own id.
  EXPECT_EQ(App().rulerUnit, IDM_UNIT_CM);
  Command(IDM_UNIT_HIDE);  // the same as View Ruler
  EXPECT_FALSE(Shell().rulersShown);
  EXPECT_FALSE(Checked(IDM_RULER));
}

TEST_F(MainWindowTest, TabLeavesNoCharacterBehind) {
  // The character is posted so that it waits in the queue, while the key message is sent and
  // handled at once. The handler has to remove the waiting character itself, as nothing pumps the
  // queue in between.
  PostMessage(Main(), WM_CHAR, '\t', 0);
  SendMessage(Main(), WM_KEYDOWN, VK_TAB, 0);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND{}, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
}

TEST_F(MainWindowTest, ModalDialogsRunFromTheirTemplateNumber) {
  QueueDialogAnswer(IDD_ABOUT, 1);
  // The result is the value the dialog ended with, here the queued 1, while -1 means that no
  // dialog could be created.
  EXPECT_EQ(RunModalDialog(Main(), Shell().instance, IDD_ABOUT, ABOUTPROC), 1);
  EXPECT_EQ(RunModalDialog(Main(), Shell().instance, 4444, ABOUTPROC), -1);  // no such template
}

}  // namespace
}  // namespace tessaly::test
