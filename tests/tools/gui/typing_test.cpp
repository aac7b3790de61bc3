// Typing into fields through the edit panel: a commit after every keystroke
// creates, updates and deletes the field at the input mark.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tools/gui/editing_windows.h"
#include "view/gui/field_text.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

class TypingTest : public FillingTest {
protected:
  void SetUp() override {
    FillingTest::SetUp();
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 3000)));
    Command(IDM_ACTUAL_SIZE);  // client pixels are page pixels from here on
    Pump();
  }
  // The rectangle the record's text takes on the reference device from `left, top`.
  RECT Fitted(std::string_view text, RECT at) {
    FieldRecord record = Editing().workRecord;
    record.rect = at;
    HGLOBAL block = GlobalAlloc(GHND, 255);
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    record.dataHandle = block;
    record.textLength = int16_t(text.size());
    FitFieldToText(EditWindows().referenceDevice, record);
    GlobalFree(block);
    return record.rect;
  }
};

TEST_F(TypingTest, OneLetterCreatesOneFieldFittedToItAndASecondUpdatesIt) {
  ClickView(300, 400);
  const RECT bar = Editing().inputMark;
  const int16_t height = CurrentAttrs().currentFont.lfHeight;
  ASSERT_EQ(bar, (RECT{300, int16_t(400 - height), 300, 400}));
  Type(u"W");
  ASSERT_EQ(LiveFields(), 1);
  const int16_t field = Current();
  ASSERT_GE(field, 0);
  EXPECT_EQ(TextOf(field), "W");
  EXPECT_EQ(Record(field).rect, Fitted("W", RECT{300, int16_t(400 - height), 300, int16_t(400 - height)}));
  EXPECT_EQ(Editing().inputMark, Record(field).rect);  // the mark is the field's frame now
  EXPECT_TRUE(Doc().modified);
  Type(u"ide");
  EXPECT_EQ(LiveFields(), 1);
  EXPECT_EQ(Current(), field);
  EXPECT_EQ(TextOf(field), "Wide");
  EXPECT_EQ(Record(field).textLength, 4);
  EXPECT_EQ(Record(field).rect, Fitted("Wide", RECT{300, int16_t(400 - height), 300, int16_t(400 - height)}));
}

TEST_F(TypingTest, BackspaceToEmptyDeletesTheFieldAndTypingAgainStartsAtTheSamePlace) {
  ClickView(200, 300);
  Type(u"ab");
  const int16_t first = Current();
  const RECT where = Record(first).rect;
  Key(Qt::Key_Backspace);
  EXPECT_EQ(TextOf(first), "a");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_EQ(Current(), -1);
  EXPECT_TRUE(Doc().deletedPresent);
  EXPECT_EQ(EditText(), "");
  Type(u"c");
  ASSERT_EQ(LiveFields(), 1);
  const int16_t again = Current();
  EXPECT_NE(again, first);
  EXPECT_EQ(Record(again).rect.left, where.left);
  EXPECT_EQ(Record(again).rect.top, where.top);
}

// Backspace at an empty bar commits nothing and keeps no text block.
TEST_F(TypingTest, EmptyCommitsAtABarCreateNothingAndTakeNoMemory) {
  ClickView(200, 300);
  const size_t blocks = GlobalBlockCount();
  for (int i = 0; i < 20; ++i) Key(Qt::Key_Backspace);
  Key(Qt::Key_Delete);
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_EQ(GlobalBlockCount(), blocks);
}

// Opening a field puts its text into the edit control; that replacement is
// not typing and changes nothing in the form.
TEST_F(TypingTest, ProgrammaticTextReplacementNeverCreatesOrChangesAField) {
  ClickView(200, 300);
  Type(u"first");
  ClickView(200, 600);
  Type(u"second");
  const FieldRecord before0 = Record(0);
  const FieldRecord before1 = Record(1);
  Doc().modified = false;
  ClickPage(before0.rect.left + 3, before0.rect.top + 3);  // opens field 0
  EXPECT_EQ(EditText(), "first");
  Key(Qt::Key_Tab);  // the next field's text replaces it
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(EditText(), "second");
  Key(Qt::Key_Return);  // Enter into a gap empties the control
  EXPECT_EQ(EditText(), "");
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(LiveFields(), 2);
  EXPECT_EQ(Record(0), before0);
  EXPECT_EQ(Record(1), before1);
  EXPECT_FALSE(Doc().modified);
}

TEST_F(TypingTest, TypingBeyond254BytesIsRefusedWithABeep) {
  ClickView(20, 300);
  const std::u16string text(254, u'x');
  Type(text);
  const int beeps = MessageBoxes().beeps;
  Type(u"yz");
  EXPECT_EQ(MessageBoxes().beeps, beeps + 2);
  EXPECT_EQ(TextOf(Current()), std::string(254, 'x'));
  EXPECT_EQ(Record(Current()).textLength, 254);
}

// Letters a Linux keyboard types arrive as their 1252 bytes; one the code
// page cannot hold is refused with a beep and leaves the field as it was.
TEST_F(TypingTest, AccentedLettersAreStoredAsCodePageBytes) {
  ClickView(20, 300);
  Type(u"\u00E9\u00FC\u00DF\u20AC");
  EXPECT_EQ(TextOf(Current()), "\xE9\xFC\xDF\x80");
  const int beeps = MessageBoxes().beeps;
  Type(u"\u0142");
  EXPECT_EQ(MessageBoxes().beeps, beeps + 1);
  EXPECT_EQ(TextOf(Current()), "\xE9\xFC\xDF\x80");
}

// Without an input mark there is nowhere for a letter to go: it is refused
// instead of waiting unseen in the control for the next click to drop it.
TEST_F(TypingTest, ALetterWithoutAnInputMarkIsRefused) {
  ASSERT_EQ(Editing().inputMark.bottom, -1);
  const int beeps = MessageBoxes().beeps;
  Type(u"q");
  EXPECT_EQ(MessageBoxes().beeps, beeps + 1);
  EXPECT_EQ(EditText(), "");
  EXPECT_EQ(LiveFields(), 0);
}

// Each keystroke is in the field before the next paint: the field's text is
// what the control holds whenever the view paints.
TEST_F(TypingTest, EveryKeystrokeIsInTheFieldBeforeTheNextPaint) {
  ClickView(50, 200);
  for (char16_t c : std::u16string(u"quick brown fox")) {
    Char(c);
    ASSERT_EQ(TextOf(Current()), EditText());
  }
}

TEST_F(TypingTest, EnterOpensTheFieldBelowOrLeavesABarForTheNextLine) {
  ClickView(100, 200);
  Type(u"one");
  const FieldRecord one = Record(Current());
  const int32_t advance = CurrentAttrs().currentFont.lfHeight + CurrentAttrs().currentLineSpacing;
  Key(Qt::Key_Return);
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(Editing().inputMark.left, one.rect.left);
  EXPECT_EQ(Editing().inputMark.right, one.rect.left);
  EXPECT_EQ(Editing().inputMark.bottom, one.rect.bottom + advance);
  EXPECT_EQ(LiveFields(), 1);  // a gap creates nothing until a letter is typed
  CurrentAttrs().currentFont.lfHeight = 90;  // the next field copies the one left, not the current font
  Type(u"two");
  ASSERT_EQ(LiveFields(), 2);
  const FieldRecord two = Record(Current());
  EXPECT_EQ(two.font, one.font);
  EXPECT_EQ(two.rect.left, one.rect.left);
  EXPECT_EQ(two.rect.top, one.rect.top + advance);
  // Enter on the line above the second field opens it.
  CurrentAttrs().currentFont = one.font;
  ClickPage(one.rect.left + 2, one.rect.top + 2);
  Key(Qt::Key_Return);
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(EditText(), "two");
}

TEST_F(TypingTest, EnterOnTheLastLineOfThePageChangesNothing) {
  ClickPage(100, 2990);
  Type(u"end");
  const RECT mark = Editing().inputMark;
  const int16_t field = Current();
  const ViewState view = tessaly::View();
  Key(Qt::Key_Return);
  EXPECT_EQ(Current(), field);
  EXPECT_EQ(Editing().inputMark, mark);
  EXPECT_EQ(tessaly::View(), view);
  EXPECT_EQ(EditText(), "end");
}

// The next line below the view: the view scrolls by half its height, the
// bar lands at the page row the line advance gives.
TEST_F(TypingTest, EnterNearTheBottomOfTheViewScrollsHalfAView) {
  RECT client{};
  GetClientRect(View(), &client);
  ClickView(100, client.bottom - 10);
  Type(u"near the bottom");
  const FieldRecord field = Record(Current());
  const int32_t advance = CurrentAttrs().currentFont.lfHeight;
  const int16_t before = tessaly::View().scrollY;
  Key(Qt::Key_Return);
  EXPECT_EQ(tessaly::View().scrollY, before + (client.bottom + 1) / 2);
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(Editing().workRecord.rect.bottom, field.rect.bottom + advance);
  EXPECT_EQ(Editing().inputMark.bottom, field.rect.bottom + advance - tessaly::View().scrollY);
}

TEST_F(TypingTest, LeftAndRightMoveTheCaretInsideACurrentField) {
  ClickView(100, 200);
  Type(u"ac");
  Key(Qt::Key_Left);
  Type(u"b");
  EXPECT_EQ(TextOf(Current()), "abc");
  EXPECT_EQ(LiveFields(), 1);
}

}  // namespace
}  // namespace tessaly::test
