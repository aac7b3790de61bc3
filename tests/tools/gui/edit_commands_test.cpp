// The Edit menu on fields: Cut, Copy, Paste, Clear with undo and redo, the
// desktop clipboard, Select All, the alignments and the menu's greying.
#include <gtest/gtest.h>

#include <vector>

#include "app/gui/shell_state.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/control_messages.h"
#include "platform/base/window_messages.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "resources/command_ids.h"
#include "tests/platform/support/menu_testing.h"
#include "tests/tools/gui/editing_fixture.h"
#include "tools/field_selection.h"
#include "tools/field_undo.h"
#include "tools/gui/form_view_access.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

// The selected fields in the order they were selected, which is also the order in which Cut and
// Copy join their texts.
std::vector<int16_t> Selected() {
  std::vector<int16_t> held;
  ForEachSelected([&](int16_t index) { held.push_back(index); });
  return held;
}

class EditCommandsTest : public EditingTest {
protected:
  void SetUp() override {
    EditingTest::SetUp();
    StartBlank();
  }
  // Alpha stands alone at the top, with beta and gamma side by side below it. The list order from
  // the top is therefore alpha, beta, gamma, which the Select All tests rely on.
  void ThreeFields() {
    a = AddTextField("alpha", RECT{100, 100, 300, 140});
    b = AddTextField("beta", RECT{100, 300, 300, 340});
    c = AddTextField("gamma", RECT{600, 300, 800, 340});
  }
  void SelectTool() {
    Command(IDM_TOOL_SELECT_FIELD);
    Pump();
  }
  bool Live(int16_t index) const {
    // A deleted field keeps its slot and is only marked, so the flag has to be read. A failed
    // read, as for index -1, counts as not live.
    uint8_t flags = 1;
    return GetFieldAttr(index, FieldAttr::Flags, &flags) && !(flags & kSlotDeleted);
  }
  int16_t a = -1, b = -1, c = -1;
};

TEST_F(EditCommandsTest, CutOfThreeSelectedFieldsUndoneAndDoneAgain) {
  ThreeFields();
  SelectTool();
  // Selected out of page order, so that the clipboard text shows which order is used.
  SelectFields({c, a, b});
  const QImage before = ViewShot();
  Command(IDM_CUT);
  EXPECT_EQ(DesktopText(), "gamma\talpha\tbeta");
  EXPECT_FALSE(Live(a) || Live(b) || Live(c));
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_EQ(SelectionCount(), 0);
  EXPECT_TRUE(Doc().deletedPresent);
  EXPECT_TRUE(Doc().modified);

  // Undo must restore the selection and its order along with the fields, since a later copy or
  // restack depends on that order.
  Command(IDM_UNDO);
  EXPECT_EQ(LiveFields(), 3);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{c, a, b}));
  EXPECT_EQ(TextOf(a), "alpha");
  EXPECT_EQ(TextOf(b), "beta");
  EXPECT_EQ(TextOf(c), "gamma");
  EXPECT_EQ(ViewShot(), before);  // the texts and their frames, as before the cut

  // The slot toggles: this undo deletes the three fields again and the next one brings them back.
  Command(IDM_UNDO);
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_EQ(SelectionCount(), 0);
  Command(IDM_UNDO);
  EXPECT_EQ(LiveFields(), 3);
  EXPECT_EQ(TextOf(b), "beta");
}

TEST_F(EditCommandsTest, CopyJoinsTheTextsWithTabsAndClearLeavesTheClipboardAlone) {
  ThreeFields();
  SelectTool();
  SelectFields({b, c});
  Command(IDM_COPY);
  EXPECT_EQ(DesktopText(), "beta\tgamma");
  EXPECT_EQ(LiveFields(), 3);
  // Clear deletes as Cut does, but the text copied before must still be on the clipboard. Its
  // deletion can be undone in the same way.
  Command(IDM_CLEAR);
  EXPECT_EQ(LiveFields(), 1);
  EXPECT_EQ(DesktopText(), "beta\tgamma");
  Command(IDM_UNDO);
  EXPECT_EQ(LiveFields(), 3);
}

TEST_F(EditCommandsTest, CutOfTheCurrentFieldAndItsUndo) {
  ThreeFields();
  // The point lies inside alpha, which makes it the current field and loads its text into the edit
  // control.
  ClickPage(150, 120);
  ASSERT_EQ(Current(), a);
  Command(IDM_CUT);
  EXPECT_EQ(DesktopText(), "alpha");
  EXPECT_FALSE(Live(a));
  EXPECT_EQ(Current(), -1);
  // A bottom of -1 means that there is no input mark.
  EXPECT_EQ(Editing().inputMark.bottom, -1);
  EXPECT_EQ(EditText(), "");
  Command(IDM_UNDO);
  EXPECT_TRUE(Live(a));
  // Undo also makes the field current again, with its text in the edit control and its mark on the
  // view, so typing can go on.
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(EditText(), "alpha");
  EXPECT_EQ(Editing().inputMark, PageRectToClient(Record(a).rect));
}

// Deleting the ends of the chain does not relink it; undoing brings the
// ends back.
TEST_F(EditCommandsTest, UndoOfACutGivesTheChainItsEndsBack) {
  ThreeFields();
  SelectTool();
  const int16_t head = Doc().head;
  const int16_t tail = Doc().tail;
  Command(IDM_SELECT_ALL);
  Command(IDM_CUT);
  Doc().head = Doc().tail = -1;  // what a later sort of the empty chain would leave
  Command(IDM_UNDO);
  EXPECT_EQ(Doc().head, head);
  EXPECT_EQ(Doc().tail, tail);
  EXPECT_EQ(LiveFields(), 3);
}

TEST_F(EditCommandsTest, PasteOfOneLineReplacesTheWholeTextAndUndoToggles) {
  ThreeFields();
  ClickPage(150, 120);
  ASSERT_EQ(Current(), a);
  SendMessage(Edit(), EM_SETSEL, 1, 3);  // a selection inside the edit control is not what is replaced
  SetDesktopText(u"Smith");
  // Alpha is current, so the pasted line goes into it and the number of fields stays at three.
  Command(IDM_PASTE);
  EXPECT_EQ(TextOf(a), "Smith");
  EXPECT_EQ(EditText(), "Smith");
  EXPECT_EQ(LiveFields(), 3);
  Command(IDM_UNDO);
  EXPECT_EQ(TextOf(a), "alpha");
  EXPECT_EQ(EditText(), "alpha");
  Command(IDM_UNDO);
  EXPECT_EQ(TextOf(a), "Smith");
}

TEST_F(EditCommandsTest, PasteWithoutAMarkMakesAFieldAtViewPointTwentyTwenty) {
  SetDesktopText(u"Jones");
  Command(IDM_PASTE);
  ASSERT_EQ(LiveFields(), 1);
  const int16_t field = Current();
  ASSERT_GE(field, 0);
  EXPECT_EQ(TextOf(field), "Jones");
  // The fixed point is in view coordinates. It is converted to the page here, so the check holds
  // for any scroll position or scale.
  const POINT corner = ClientPointToPage(POINT{20, 20});
  EXPECT_EQ(Record(field).rect.left, corner.x);
  EXPECT_EQ(Record(field).rect.top, corner.y);
  EXPECT_GT(Record(field).rect.right, corner.x);
  EXPECT_EQ(Editing().inputMark, PageRectToClient(Record(field).rect));
  EXPECT_EQ(EditText(), "Jones");
  // The paste created the field, so undoing it removes the field and leaves none current.
  Command(IDM_UNDO);
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_EQ(Current(), -1);
}

// The new field is current, so its frame shows as the input mark does after typing.
TEST_F(EditCommandsTest, AFieldPastedWithoutAMarkShowsItsFrame) {
  SetDesktopText(u"Jones");
  Command(IDM_PASTE);
  ASSERT_GE(Current(), 0);
  const RECT frame = Editing().inputMark;
  const QImage shot = ViewShot();
  ASSERT_FALSE(shot.isNull());
  // The limits are loose, so that a blended shade of blue still counts while white paper and black
  // do not.
  const auto blue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 120 && qGreen(p) < 120; };
  EXPECT_TRUE(blue(shot.pixel(frame.left, frame.top)));
  // The mark includes its right and bottom coordinates. Selection frames are different: they end
  // one pixel before them.
  EXPECT_TRUE(blue(shot.pixel(frame.right, frame.bottom)));
}

TEST_F(EditCommandsTest, PasteWithTheSelectFieldToolSwitchesToTheInputDataTool) {
  ThreeFields();
  SelectTool();
  SelectFields({a});
  SetDesktopText(u"x");
  Command(IDM_PASTE);
  EXPECT_EQ(Painting().activeTool, kToolInputData);
  // Alpha was selected but is not replaced. The paste makes a fourth field instead.
  EXPECT_EQ(LiveFields(), 4);
}

TEST_F(EditCommandsTest, ADesktopTextTheCodePageCannotHoldIsRefusedWithABeep) {
  ThreeFields();
  ClickPage(150, 120);
  SetDesktopText(u"\u4e2d\u6587");
  // The count runs on, so the refusal is measured as one more beep than before.
  const int beeps = Beeps();
  Command(IDM_PASTE);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(TextOf(a), "alpha");
  EXPECT_EQ(LiveFields(), 3);
}

TEST_F(EditCommandsTest, APastedTextLongerThanAFieldIsCutTo254Bytes) {
  SetDesktopText(std::u16string(300, u'w'));
  Command(IDM_PASTE);
  ASSERT_GE(Current(), 0);
  EXPECT_EQ(TextOf(Current()), std::string(254, 'w'));
}

TEST_F(EditCommandsTest, TextComesInFromTheDesktopThroughTheCodePageWithCrLf) {
  SetDesktopText(u"caf\u00e9");
  Command(IDM_PASTE);
  ASSERT_GE(Current(), 0);
  EXPECT_EQ(TextOf(Current()), "caf\xe9");
  Command(IDM_COPY);
  // The desktop text comes back as UTF-8, so both sides are compared as QString rather than byte
  // by byte with the one-byte form held in the field.
  EXPECT_EQ(QString::fromStdString(DesktopText()), QString::fromUtf16(u"caf\u00e9"));
}

TEST_F(EditCommandsTest, UndoOfAnAttributeChangeLastsThroughTheNextKeystroke) {
  ThreeFields();
  ClickPage(150, 120);
  ASSERT_EQ(Current(), a);
  const int16_t weight = Record(a).font.lfWeight;
  Command(IDM_BOLD);
  ASSERT_NE(Record(a).font.lfWeight, weight);
  Command(IDM_UNDO);
  EXPECT_EQ(Record(a).font.lfWeight, weight);
  // The working copy must go back along with the field. Otherwise the next keystroke could bring
  // the bold weight back.
  EXPECT_EQ(Editing().workRecord.font.lfWeight, weight);
  Type(u"x");
  EXPECT_EQ(TextOf(a), "alphax");
  EXPECT_EQ(Record(a).font.lfWeight, weight);
  // This undo must neither bring the bold back nor take away the typed letter.
  Command(IDM_UNDO);  // typing made the earlier change final
  EXPECT_EQ(Record(a).font.lfWeight, weight);
  EXPECT_EQ(TextOf(a), "alphax");
}

// The fields are centred on the middle of the span they cover together: 100 to 500 gives 300. The
// field 100 wide goes to 250 to 350 and the one 200 wide to 200 to 400. Tops and bottoms stay.
TEST_F(EditCommandsTest, CenterAlignmentOfOneHundredToTwoHundredAndThreeToFiveHundred) {
  const int16_t left = AddTextField("one", RECT{100, 100, 200, 140});
  const int16_t right = AddTextField("two", RECT{300, 300, 500, 340});
  SelectTool();
  SelectFields({left, right});
  Command(IDM_ALIGN_CENTER);
  EXPECT_EQ(Record(left).rect, (RECT{250, 100, 350, 140}));
  EXPECT_EQ(Record(right).rect, (RECT{200, 300, 400, 340}));
  EXPECT_TRUE(Doc().modified);
  Command(IDM_UNDO);
  EXPECT_EQ(Record(left).rect, (RECT{100, 100, 200, 140}));
  EXPECT_EQ(Record(right).rect, (RECT{300, 300, 500, 340}));
}

TEST_F(EditCommandsTest, SelectAllTakesEveryLiveFieldInChainOrder) {
  ThreeFields();
  // A fourth field is added and cleared, so a deleted slot exists that Select All has to pass
  // over.
  const int16_t gone = AddTextField("gone", RECT{400, 600, 500, 640});
  ClickPage(450, 620);
  Command(IDM_CLEAR);
  ASSERT_FALSE(Live(gone));
  Command(IDM_SELECT_ALL);
  EXPECT_EQ(Painting().activeTool, kToolSelectField);
  std::vector<int16_t> chain;
  ForEachLiveField([&](int16_t index) { chain.push_back(index); });
  EXPECT_EQ(Selected(), chain);
  EXPECT_EQ(Selected().size(), 3u);
}

TEST_F(EditCommandsTest, TheEditMenuGreysWhatCannotAct) {
  ThreeFields();
  const HMENU edit = Shell().menuPopups[1];
  // The greying is worked out when the popup is about to open, so the message is sent before each
  // reading. Without it the state would be that of the last opening.
  auto enabled = [&](uint16_t item) {
    SendMessage(Main(), WM_INITMENUPOPUP, static_cast<WPARAM>(edit), 1);
    return !(GetMenuState(edit, item, MF_BYCOMMAND) & MF_GRAYED);
  };
  // The alignment submenu is an item without a command id of its own, so it is looked up by its
  // position.
  auto alignmentPopup = [&] {
    SendMessage(Main(), WM_INITMENUPOPUP, static_cast<WPARAM>(edit), 1);
    return !(GetMenuState(edit, 7, MF_BYPOSITION) & MF_GRAYED);
  };
  EXPECT_FALSE(enabled(IDM_UNDO));
  EXPECT_FALSE(enabled(IDM_CUT));
  EXPECT_FALSE(enabled(IDM_PASTE));
  EXPECT_TRUE(enabled(IDM_SELECT_ALL));
  SelectTool();
  SelectFields({a});
  EXPECT_TRUE(enabled(IDM_CUT));
  EXPECT_TRUE(enabled(IDM_UNDO));  // the click took a move snapshot
  // Alignment needs at least two fields, and both the commands and the submenu that holds them are
  // grey with one.
  EXPECT_FALSE(enabled(IDM_ALIGN_LEFT));
  EXPECT_FALSE(alignmentPopup());
  SelectFields({a, b});
  EXPECT_TRUE(enabled(IDM_ALIGN_LEFT));
  EXPECT_TRUE(alignmentPopup());
  Command(IDM_COPY);
  // Paste was grey at the start and becomes available once Copy has put text on the clipboard.
  EXPECT_TRUE(enabled(IDM_PASTE));
  Command(IDM_SELECT_ALL);
  Command(IDM_CLEAR);
  // With every field deleted there is nothing left to select or to cut.
  EXPECT_FALSE(enabled(IDM_SELECT_ALL));
  EXPECT_FALSE(enabled(IDM_CUT));
}

// The commands are tested above through their ids; here the shortcuts have to lead to the same
// results. Ctrl+D is Clear, and Ctrl+Z brings back what it deleted.
TEST_F(EditCommandsTest, TheKeysOfTheMenuReachTheCommands) {
  ThreeFields();
  SelectTool();
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(SelectionCount(), 3);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(DesktopText(), "alpha\tbeta\tgamma");
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(LiveFields(), 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(LiveFields(), 3);
}

}  // namespace
}  // namespace tessaly::test
