// The Character menu on the running program: the font dialog, the styles,
// the spacing dialog, Reduce and Enlarge, each on the current field or on
// the field about to be typed.
#include <gtest/gtest.h>

#include <string>

#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "platform/dialog/dialog.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tools/font_list.h"
#include "tools/font_units.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

// Each test starts on a blank page at actual size, so view coordinates and page pixels have the
// same scale. The height checks assume the page is 300 dpi, where 12 pt is 50 pixels.
class CharacterCommandsTest : public FillingTest {
protected:
  void SetUp() override {
    FillingTest::SetUp();
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 3000)));
    Command(IDM_ACTUAL_SIZE);
    Pump();
  }
  // A field with `text` typed at view point (x, y); it stays current.
  int16_t TypeField(int x, int y, std::u16string_view text) {
    // The click only places an input bar. The field comes into being with the typing, so the
    // current index is read after it.
    ClickView(x, y);
    Type(text);
    return Current();
  }
  bool Checked(uint16_t item) const { return (GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  const CurrentAttributes& Attrs() const { return CurrentAttrs(); }
};

TEST_F(CharacterCommandsTest, ANewUsersFirstEntryIsRegular) {
  EXPECT_EQ(Attrs().currentFont.lfWeight, 400);
  const int16_t field = TypeField(100, 200, u"Smith");
  EXPECT_EQ(Record(field).font.lfWeight, 400);
}

// Three places must agree after each style key: the field's record, the attributes for later
// fields and the menu's check marks. The working copy of the current field is a fourth, checked
// after Bold.
TEST_F(CharacterCommandsTest, BoldItalicAndUnderlineChangeTheCurrentFieldAndFollowInTheMenu) {
  const int16_t field = TypeField(100, 200, u"Smith");
  const RECT before = Record(field).rect;
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(Record(field).font.lfWeight, 700);
  EXPECT_EQ(Attrs().currentFont.lfWeight, 700);
  EXPECT_TRUE(Checked(IDM_BOLD));
  // The field is fitted to its bolder text and the frame follows it.
  EXPECT_GE(Record(field).rect.right, before.right);
  EXPECT_EQ(Editing().workRecord.rect, Record(field).rect);
  EXPECT_EQ(Editing().workRecord.font.lfWeight, 700);
  Key(Qt::Key_I, Qt::ControlModifier);
  Key(Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(Record(field).font.lfItalic, 1);
  EXPECT_EQ(Record(field).font.lfUnderline, 1);
  EXPECT_TRUE(Checked(IDM_ITALIC) && Checked(IDM_UNDERLINE));
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(Record(field).font.lfWeight, 400);
  EXPECT_FALSE(Checked(IDM_BOLD));
  // Bold is switched on again first, so that Regular has all three styles to clear at once.
  Key(Qt::Key_B, Qt::ControlModifier);
  Key(Qt::Key_G, Qt::ControlModifier);  // Regular
  const FieldRecord regular = Record(field);
  EXPECT_EQ(regular.font.lfWeight, 400);
  EXPECT_EQ(regular.font.lfItalic, 0);
  EXPECT_EQ(regular.font.lfUnderline, 0);
  EXPECT_FALSE(Checked(IDM_BOLD) || Checked(IDM_ITALIC) || Checked(IDM_UNDERLINE));
  EXPECT_TRUE(Doc().modified);
}

// Undo exchanges the field with its snapshot, so a second undo brings the bold back. The whole
// record is compared because bold may also change the rectangle.
TEST_F(CharacterCommandsTest, UndoOfAStyleOnTheCurrentFieldPutsItBackAndTogglesAgain) {
  const int16_t field = TypeField(100, 200, u"Smith");
  const FieldRecord before = Record(field);
  Key(Qt::Key_B, Qt::ControlModifier);
  const FieldRecord bold = Record(field);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Record(field), before);
  EXPECT_EQ(Editing().workRecord.font.lfWeight, 400);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Record(field), bold);
}

// The bar takes its font when it is placed, and Bold from the menu changes just the attributes for
// later fields. The font dialog and Reduce behave differently: they also change the bar that is
// already there.
TEST_F(CharacterCommandsTest, TheMenusBoldAtABarLeavesTheFieldAboutToBeTypedAsItWas) {
  ClickView(100, 200);
  Command(IDM_BOLD);
  EXPECT_EQ(Attrs().currentFont.lfWeight, 700);
  Type(u"x");
  EXPECT_EQ(Record(Current()).font.lfWeight, 400);
  // A field begun after it has it.
  ClickView(100, 600);
  Type(u"y");
  EXPECT_EQ(Record(Current()).font.lfWeight, 700);
}

TEST_F(CharacterCommandsTest, NothingActsWhileTheTabKeyIsHeld) {
  const int16_t field = TypeField(100, 200, u"Smith");
  // The key is pressed without being released, so the shortcut below arrives while Tab is still
  // down.
  PressKeyInFocus(Qt::Key_Tab, "\t");
  Pump();
  Key(Qt::Key_I, Qt::ControlModifier);
  ReleaseKeyInFocus(Qt::Key_Tab);
  Pump();
  EXPECT_EQ(Attrs().currentFont.lfItalic, 0);
  EXPECT_EQ(Record(field).font.lfItalic, 0);
  // The same shortcut works after the release, which shows that the held key was what blocked it.
  Key(Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(Attrs().currentFont.lfItalic, 1);
}

// Spacing is stored in whole tenths of a point, with the rest dropped: 1.25 is 12.5 tenths, stored
// as 12 and shown as 1.2. At 300 dpi that is 12 x 300 / 720 = 5 pixels for each gap.
TEST_F(CharacterCommandsTest, SpacingEnteredAsOnePointTwoFiveIsStoredAsTwelveAndShownAsOnePointTwo) {
  const int16_t field = TypeField(100, 200, u"Smith");
  const RECT before = Record(field).rect;
  std::string shownFirst, captionFirst, shownAgain;
  // The answer is queued before the command because the command returns only when the dialog has
  // closed. The lambda runs while the dialog is open and leaves what it read in the captured
  // strings.
  QueueDialogAnswer(IDD_SPACING, 0, [&](HWND dialog) {
    char text[32] = {};
    GetDlgItemText(dialog, IDC_SPACING_VALUE, text, sizeof text);
    shownFirst = text;
    GetWindowText(dialog, text, sizeof text);
    captionFirst = text;
    SetDlgItemText(dialog, IDC_SPACING_VALUE, "1.25");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_CHAR_SPACING);
  EXPECT_EQ(shownFirst, "0");
  EXPECT_EQ(captionFirst, "Set character space");
  EXPECT_EQ(Attrs().currentCharSpacing, 12);
  EXPECT_EQ(Record(field).charSpacing, 12);
  EXPECT_GT(Record(field).rect.right, before.right);  // each gap grows by 12 x 300 / 720 pixels
  // This answer reads the value but does not press OK, so the dialog ends as cancelled.
  QueueDialogAnswer(IDD_SPACING, 0, [&](HWND dialog) {
    char text[32] = {};
    GetDlgItemText(dialog, IDC_SPACING_VALUE, text, sizeof text);
    shownAgain = text;
  });
  Command(IDM_CHAR_SPACING);
  EXPECT_EQ(shownAgain, "1.2");
  EXPECT_EQ(Attrs().currentCharSpacing, 12);  // Cancel changes nothing
}

// Closing a dialog hands the keyboard back to the field being typed, its
// text not selected (a letter then goes on from the end, replacing nothing).
TEST_F(CharacterCommandsTest, TypingGoesOnInTheFieldAfterADialogCloses) {
  const int16_t field = TypeField(100, 200, u"Smith");
  QueueDialogAnswer(IDD_SPACING, 0, [](HWND) {});
  Command(IDM_CHAR_SPACING);
  Pump();
  Type(u"y");
  Pump();
  EXPECT_EQ(TextOf(field), "Smithy");
}

TEST_F(CharacterCommandsTest, ASpacingOutOfRangeBeepsAndTheDialogStaysOpen) {
  // These starting values make the test fail if the queued answer never runs.
  int beepsAfterOk = -1;
  bool openAfterOk = false;
  std::string label;
  QueueDialogAnswer(IDD_SPACING, 0, [&](HWND dialog) {
    char text[32] = {};
    GetDlgItemText(dialog, IDC_SPACING_LABEL, text, sizeof text);
    label = text;
    SetDlgItemText(dialog, IDC_SPACING_VALUE, "1000");
    // The beep counter runs on across calls, so the beeps of this OK are taken as a difference.
    // Visibility is also read inside the answer, since the dialog is gone once the command
    // returns.
    const int beeps = MessageBoxes().beeps;
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    beepsAfterOk = MessageBoxes().beeps - beeps;
    openAfterOk = IsWindowVisible(dialog);
  });
  // Character and line spacing share one dialog resource, so the label is what shows that the line
  // version was opened.
  Command(IDM_LINE_SPACING);
  EXPECT_EQ(label, "Line Space:");
  EXPECT_EQ(beepsAfterOk, 1);
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(Attrs().currentLineSpacing, 0);
}

// Line spacing moves the fields below the first one, and a single field has none below it. The
// value is still stored, 2 as 20 tenths.
TEST_F(CharacterCommandsTest, LineSpacingOfASingleFieldKeepsItsRectangle) {
  const int16_t field = TypeField(100, 200, u"Smith");
  const RECT before = Record(field).rect;
  QueueDialogAnswer(IDD_SPACING, 0, [](HWND dialog) {
    SetDlgItemText(dialog, IDC_SPACING_VALUE, "2");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_LINE_SPACING);
  EXPECT_EQ(Record(field).lineSpacing, 20);
  EXPECT_EQ(Record(field).rect, before);
}

TEST_F(CharacterCommandsTest, TheFontDialogOpensAtTheScreenSizeAndCapsTheAnswerAtSeventyTwo) {
  const int16_t field = TypeField(100, 200, u"Smith");
  // The dialog's size is in tenths of a point, so 960 is 96 points, above the limit of 72.
  QueueFontDialogAnswer(FontChoice{"Courier New", 960, 700, true, false, false, true});
  Key(Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(CommonDialogs().fontCalls.size(), 1u);
  const FontDialogCall& call = CommonDialogs().fontCalls[0];
  EXPECT_EQ(call.flags, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  EXPECT_EQ(call.owner, Main());
  // The dialog gets its height from the screen's resolution, not the page's. At 96 dpi, 12 pt is
  // -16, while the same size on the 300 dpi page is 50 pixels.
  EXPECT_EQ(call.font.lfHeight, -(call.dpi * 12 / 72));
  EXPECT_EQ(FaceName(call.font), "Arial");
  EXPECT_EQ(Attrs().currentPointSize, 72);
  EXPECT_EQ(Attrs().currentFont.lfHeight, HeightFromPoints(72, 300));
  const FieldRecord record = Record(field);
  EXPECT_EQ(FaceName(record.font), "Courier New");
  EXPECT_EQ(record.font.lfHeight, 300);
  EXPECT_EQ(record.font.lfWeight, 700);
  EXPECT_EQ(record.font.lfItalic, 1);
}

TEST_F(CharacterCommandsTest, AFontDialogCancelledChangesNothing) {
  const int16_t field = TypeField(100, 200, u"Smith");
  const FieldRecord before = Record(field);
  // A copy is needed here, because the accessor returns a reference to the live attributes.
  const CurrentAttributes attrs = Attrs();
  QueueFontDialogAnswer(std::nullopt);
  Command(IDM_FONT_SPECS);
  EXPECT_EQ(Record(field), before);
  EXPECT_EQ(Attrs().currentFont, attrs.currentFont);
  EXPECT_EQ(Attrs().currentPointSize, attrs.currentPointSize);
}

// The chosen font must reach the bar's working copy as well as the attributes, since the first
// letter creates the field from that copy. 240 tenths are 24 pt, or 100 pixels at 300 dpi.
TEST_F(CharacterCommandsTest, TheFontDialogAtABarSetsUpTheFieldAboutToBeTyped) {
  ClickView(100, 200);
  QueueFontDialogAnswer(FontChoice{"Courier New", 240, 400, false, false, false, true});
  Command(IDM_FONT_SPECS);
  Type(u"x");
  EXPECT_EQ(FaceName(Record(Current()).font), "Courier New");
  EXPECT_EQ(Record(Current()).font.lfHeight, HeightFromPoints(24, 300));
}

// The step is to the next size the face offers, not a fixed amount: 12 goes down to 10, then up
// through 12 to 14. At 300 dpi, 10 pt is 42 pixels and 14 pt is 58.
TEST_F(CharacterCommandsTest, ReduceAndEnlargeStepTheCurrentFieldThroughTheFacesHeights) {
  const int16_t field = TypeField(100, 200, u"Smith");
  EXPECT_EQ(Attrs().currentPointSize, 12);
  Key(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Attrs().currentPointSize, 10);
  EXPECT_EQ(Record(field).font.lfHeight, 42);
  Key(Qt::Key_E, Qt::ControlModifier);
  Key(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Attrs().currentPointSize, 14);
  EXPECT_EQ(Record(field).font.lfHeight, 58);
  EXPECT_EQ(Editing().workRecord.font.lfHeight, 58);
}

// The bar stands on its bottom edge, so a new height moves the top. From 12 pt to 10 pt the height
// goes from 50 to 42 pixels and the top comes down by 8.
TEST_F(CharacterCommandsTest, ReduceAtABarKeepsItsBottomAndTakesTheNewHeight) {
  ClickView(100, 400);
  const RECT bar = Editing().workRecord.rect;
  Command(IDM_REDUCE_FONT);
  EXPECT_EQ(Editing().workRecord.font.lfHeight, 42);
  EXPECT_EQ(Editing().workRecord.rect.bottom, bar.bottom);
  EXPECT_EQ(Editing().workRecord.rect.top, bar.bottom - 42);
  EXPECT_EQ(Editing().inputMark.bottom - Editing().inputMark.top, 42);  // actual size: a page pixel a client pixel
  // The typed field must take over the reduced height from the bar.
  Type(u"x");
  EXPECT_EQ(Record(Current()).font.lfHeight, 42);
}

// With this tool active the command must not even change the size kept for later fields, which
// stays at the initial 12.
TEST_F(CharacterCommandsTest, TheSelectImageToolIgnoresReduce) {
  Command(IDM_TOOL_SELECT_IMAGE);
  Command(IDM_REDUCE_FONT);
  EXPECT_EQ(Attrs().currentPointSize, 12);
}

}  // namespace
}  // namespace tessaly::test
