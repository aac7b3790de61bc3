// The main window's keys: the arrows with and without Shift and Ctrl, the
// page keys and Esc.
#include <gtest/gtest.h>

#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tools/gui/form_view_access.h"
#include "view/gui/page_overview_window.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// Sends keys to a form opened on a blank page and checks how the bar or the current field moves,
// and when the view scrolls. Two rectangles are compared throughout: the input mark is in client
// pixels, the work record's in page pixels, so at actual size they differ only by the scroll
// position. Long steps are measured with h, the current font height: h sideways, h + 2 up or down.
class MarkKeysTest : public FillingTest {
protected:
  void SetUp() override {
    FillingTest::SetUp();
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1600, 3000)));
    Command(IDM_ACTUAL_SIZE);
    Pump();
    h = CurrentAttrs().currentFont.lfHeight;  // client pixels at actual size
  }
  int16_t h = 0;
};

TEST_F(MarkKeysTest, CtrlLeftOnAFieldAtThePageEdgeDoesNothing) {
  ClickView(0, 300);
  Type(u"edge");
  const FieldRecord before = Record(Current());
  ASSERT_EQ(before.rect.left, 0);
  // Typing has already changed the document; cleared here, the flag can only be set again by the
  // key.
  Doc().modified = false;
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(Record(Current()), before);
  EXPECT_EQ(Editing().inputMark, before.rect);
  EXPECT_FALSE(Doc().modified);
}

TEST_F(MarkKeysTest, CtrlArrowsMoveTheFieldWithoutRefittingIt) {
  ClickView(100, 300);
  Type(u"move");
  const RECT before = Record(Current()).rect;
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Record(Current()).rect, (RECT{int16_t(before.left + 1), before.top, int16_t(before.right + 1), before.bottom}));
  Key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  const RECT after = Record(Current()).rect;
  // With h = 33 the long step down is 35 pixels. The unchanged height checked next shows that the
  // rectangle was shifted, not fitted to the text again.
  EXPECT_EQ(after.top, before.top + h + 2);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(Editing().inputMark, after);
  EXPECT_EQ(Editing().workRecord.rect, after);
  EXPECT_EQ(LiveFields(), 1);
}

TEST_F(MarkKeysTest, ShiftDownOpensTheFieldBelowPlainDownMovesTheBarOnePixel) {
  ClickView(100, 400);
  Type(u"below");
  const RECT below = Record(Current()).rect;
  // With h = 33 and a field top at 367 the click is at 332; plain Down takes the bar's foot to
  // 333, and a step of 35 then takes it to 368, just inside the field.
  ClickView(100, below.top - 2 - h);  // a bar one Shift step above the field's foot row
  const RECT bar = Editing().inputMark;
  Key(Qt::Key_Down);
  EXPECT_EQ(Current(), -1);
  // After the step the bar reaches h + 2 rows up from its new foot, so its top is worked out from
  // the foot and not from the old top.
  EXPECT_EQ(Editing().inputMark, (RECT{bar.left, int16_t(bar.bottom + 1 - h - 2), bar.left, int16_t(bar.bottom + 1)}));
  EXPECT_EQ(EditText(), "");
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(TextOf(Current()), "below");
  EXPECT_EQ(Editing().inputMark, below);
  EXPECT_EQ(EditText(), "below");
}

TEST_F(MarkKeysTest, LeftAndRightMoveTheBarAndLeaveTheField) {
  ClickView(100, 300);
  Type(u"word");
  const RECT field = Record(Current()).rect;
  Key(Qt::Key_Right, Qt::ShiftModifier);  // one pixel right of the field
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(Editing().inputMark, (RECT{int16_t(field.right + 1), field.top, int16_t(field.right + 1), field.bottom}));
  EXPECT_EQ(Editing().workRecord.rect, Editing().inputMark);
  // With no data handle the bar is no longer tied to the field's text, which is why the "x" typed
  // below makes a second field and leaves "word" alone.
  EXPECT_EQ(Editing().workRecord.dataHandle, HGLOBAL{});
  Key(Qt::Key_Right);
  EXPECT_EQ(Editing().inputMark.left, field.right + 2);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Editing().inputMark.left, field.right + 2 - h);
  Type(u"x");
  EXPECT_EQ(LiveFields(), 2);
  EXPECT_EQ(Record(Current()).rect.left, field.right + 2 - h);
}

TEST_F(MarkKeysTest, DownPastTheViewsBottomScrollsOneViewHeight) {
  RECT client{};
  GetClientRect(View(), &client);
  // The last visible row, so a single pixel down leaves the view. In a view 500 high the foot goes
  // from page row 499 to 500, the view scrolls by 500 and the mark's foot lands on client row 0.
  ClickView(100, client.bottom - 1);
  const int16_t pageBottom = Editing().workRecord.rect.bottom;
  Key(Qt::Key_Down);
  EXPECT_EQ(tessaly::View().scrollY, client.bottom);
  EXPECT_EQ(Editing().workRecord.rect.bottom, pageBottom + 1);
  EXPECT_EQ(Editing().inputMark.bottom, pageBottom + 1 - client.bottom);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(tessaly::View().scrollY, 0);
}

// The page keys drag the page overview's frame by half its height (width),
// so the view moves by whole overview steps of `scale` page pixels.
TEST_F(MarkKeysTest, PageKeysScrollHalfTheViewWithinThePage) {
  RECT client{};
  GetClientRect(View(), &client);
  ClickView(100, 300);
  const RECT bar = Editing().workRecord.rect;
  const int scale = Overview().geometry.scale;
  // Copied before any key is sent, because the page keys move the frame itself.
  const RECT frame = Overview().frame;
  ASSERT_GT(scale, 0);
  Key(Qt::Key_PageDown);
  // The halving drops a remainder: a frame 61 high at scale 10 moves 30 steps, or 300 page pixels.
  // The next check therefore allows a difference of one scale step from half the view.
  const int down = scale * ((frame.bottom - frame.top) / 2);
  EXPECT_EQ(tessaly::View().scrollY, down);
  EXPECT_NEAR(down, client.bottom * tessaly::View().zoomScale / 100 / 2, scale);
  EXPECT_EQ(Editing().workRecord.rect, bar);  // the mark keeps its page place
  EXPECT_EQ(Editing().inputMark, PageRectToClient(bar));
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(tessaly::View().scrollX, scale * ((frame.right - frame.left) / 2));
  Key(Qt::Key_PageUp);
  // Only one plain Page Down came before, so this second Page Up has to stop at the top of the
  // page.
  Key(Qt::Key_PageUp);
  EXPECT_EQ(tessaly::View().scrollY, 0);
  for (int i = 0; i < 20; ++i) Key(Qt::Key_PageDown);
  // The limit is the page height less the view's height in page pixels: 2500 for a view 500 high
  // at 100.
  EXPECT_EQ(tessaly::View().scrollY, 3000 - client.bottom * tessaly::View().zoomScale / 100);
}

TEST_F(MarkKeysTest, EscapeMovesTheFocusBetweenTheEditControlAndTheMainWindow) {
  ClickView(100, 300);
  ASSERT_EQ(GetFocus(), Edit());
  Key(Qt::Key_Escape);
  EXPECT_EQ(GetFocus(), Main());
  Key(Qt::Key_Escape);
  EXPECT_EQ(GetFocus(), Edit());
}

TEST_F(MarkKeysTest, KeypadShiftLockMakesArrowStepsLong) {
  ClickView(300, 300);
  // Set directly, and the arrow is sent without a modifier, so the step of h can only come from
  // the lock.
  Editing().shiftLock = true;
  const RECT bar = Editing().inputMark;
  Key(Qt::Key_Left);
  EXPECT_EQ(Editing().inputMark.left, bar.left - h);
}

}  // namespace
}  // namespace tessaly::test
