// The input data tool on drawn pages: where a click puts the bar, check
// boxes, and dragging the bar and the current field.
#include <gtest/gtest.h>

#include <string>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/logfont.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/samples/mono_page.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/filling_fixture.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "tools/input_tool_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

constexpr int16_t L = 300;  // the paper inside the boxes starts here
constexpr int16_t T = 200;

// A box whose paper inside is [L, L + width] x [T, T + height] (detection's
// inclusive rectangle), drawn with one-pixel lines.
void Box(MonoPage& page, int16_t left, int16_t top, int width, int height) {
  Frame(page, left - 1, top - 1, left + width + 1, top + height + 1);
}

class InputToolTest : public FillingTest {
protected:
  // A 200 dpi page (12 points = 33 pixels) shown at actual size.
  void Open(const MonoPage& page, const std::string& settings = "") {
    ASSERT_TRUE(StartOnPage(page, 200, settings));
    Command(IDM_ACTUAL_SIZE);
    Pump();
    ASSERT_EQ(tessaly::View().zoomScale, 100);
    ASSERT_EQ(CurrentAttrs().defaultFontHeight, 33);
  }
  MonoPage page_ = MakeBlankPage(1000, 1400);
};

TEST_F(InputToolTest, AClosedBoxPutsTheBarOnItsCentredTextLine) {
  Box(page_, L, T, 200, 60);
  Open(page_);
  CurrentAttrs().currentFont.lfHeight = 40;
  ClickView(L + 100, T + 30);
  EXPECT_EQ(Editing().inputMark, (RECT{L + 8, T + 14, L + 8, T + 54}));
  EXPECT_EQ(Editing().workRecord.rect, (RECT{L + 8, T + 14, L + 8, T + 54}));
  EXPECT_EQ(CurrentAttrs().currentFont.lfHeight, 40);
  EXPECT_EQ(Editing().workRecord.font.lfHeight, 40);
  EXPECT_EQ(CurrentAttrs().currentPointSize, (40 * 72 + 100) / 200);
  Type(u"Smith");
  const FieldRecord field = Record(Current());
  EXPECT_EQ(field.rect.left, L + 8);
  EXPECT_EQ(field.rect.top, T + 14);
  EXPECT_LE(field.rect.bottom, T + 60);  // inside the box
}

TEST_F(InputToolTest, AFontOutsideTheRangeTakesTheDefaultHeightAndFace) {
  Box(page_, L, T, 200, 60);
  Open(page_, "DefFont=Arial\n");
  SetFaceName(CurrentAttrs().currentFont, "Courier New");
  CurrentAttrs().currentFont.lfHeight = 80;
  ClickView(L + 100, T + 30);
  EXPECT_EQ(CurrentAttrs().currentFont.lfHeight, 33);
  EXPECT_EQ(FaceName(CurrentAttrs().currentFont), "Arial");
  Type(u"x");
  EXPECT_EQ(Record(Current()).font.lfHeight, 33);
  EXPECT_EQ(FaceName(Record(Current()).font), "Arial");
}

TEST_F(InputToolTest, ACheckBoxIsFilledWithTheCheckTextAtOnce) {
  Box(page_, L, T, 30, 30);
  Open(page_, "CheckChar=X\n");
  ClickView(L + 15, T + 15);
  ASSERT_EQ(LiveFields(), 1);
  const int16_t field = Current();
  EXPECT_EQ(TextOf(field), "X");
  EXPECT_EQ(Record(field).font.lfHeight, 30);
  EXPECT_EQ(Record(field).rect.left, L);
  EXPECT_EQ(Record(field).rect.top, T + 30 - 4 - 30);
  EXPECT_EQ(GetCapture(), HWND{});  // nothing is dragged
}

TEST_F(InputToolTest, ACheckBoxWithoutCheckTextCreatesNothing) {
  Box(page_, L, T, 30, 30);
  Open(page_);
  ClickView(L + 15, T + 15);
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_EQ(Editing().inputMark, (RECT{L, T + 26 - 30, L, T + 26}));
}

TEST_F(InputToolTest, ABox24PixelsHighIsNotUsed) {
  Box(page_, L, T, 200, 24);
  Open(page_);
  ClickView(L + 50, T + 12);
  EXPECT_EQ(Editing().inputMark, (RECT{L + 50, T + 12 - 33, L + 50, T + 12}));
}

TEST_F(InputToolTest, ABoxThatMeetsAFieldIsIgnored) {
  Box(page_, L, T, 200, 60);
  Open(page_);
  AddTextField("x", RECT{L + 150, T + 35, L + 170, T + 55});
  ClickView(L + 20, T + 30);
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(Editing().inputMark, (RECT{L + 20, T + 30 - 33, L + 20, T + 30}));
}

TEST_F(InputToolTest, ARuleGivesAFieldStandingOnIt) {
  HorizontalLine(page_, 100, 400, 300);
  Open(page_);
  ClickView(250, 280);
  // The rule's field is 50 rows high (no label): the font takes that height.
  EXPECT_EQ(CurrentAttrs().currentFont.lfHeight, 50);
  EXPECT_EQ(Editing().inputMark, (RECT{99, 300 - 4 - 50, 99, 300 - 4}));
}

TEST_F(InputToolTest, AClickOnPaperPutsTheBarAtThePoint) {
  Open(page_);
  ClickView(400, 500);
  EXPECT_EQ(Editing().inputMark, (RECT{400, 500 - 33, 400, 500}));
  EXPECT_EQ(Current(), -1);
}

TEST_F(InputToolTest, TheBarFollowsTheMouseAndStaysWhereItIsDropped) {
  Open(page_);
  DragView(400, 500, 460, 530);
  EXPECT_EQ(Editing().inputMark, (RECT{460, 530 - 33, 460, 530}));
  EXPECT_EQ(Editing().workRecord.rect, (RECT{460, 530 - 33, 460, 530}));
  EXPECT_EQ(GetCapture(), HWND{});
  Type(u"moved");
  EXPECT_EQ(Record(Current()).rect.left, 460);
}

TEST_F(InputToolTest, DraggingAFieldMovesItAndReSorts) {
  Open(page_);
  ClickView(100, 600);
  Type(u"lower");
  ClickView(100, 300);
  Type(u"upper");  // added last, sorted first
  const int16_t lower = 0;
  const RECT before = Record(lower).rect;
  DragView(before.left + 5, before.top + 5, before.left + 45, before.top - 395);  // up above the other
  const RECT after = Record(lower).rect;
  EXPECT_EQ(after, (RECT{int16_t(before.left + 40), int16_t(before.top - 400), int16_t(before.right + 40),
                         int16_t(before.bottom - 400)}));
  EXPECT_EQ(Editing().inputMark, after);
  EXPECT_FALSE(Doc().orderDirty);  // the posted re-sort has run
  EXPECT_EQ(FirstLiveField(), lower);
}

TEST_F(InputToolTest, ReleasingWithoutMovingChangesNothing) {
  Open(page_);
  ClickView(100, 300);
  Type(u"still");
  Pump();
  const FieldRecord before = Record(Current());
  Doc().modified = false;
  ValidateRect(View(), nullptr);
  const POINT at{int16_t(before.rect.left + 4), int16_t(before.rect.top + 4)};
  PressMouse(View(), at.x, at.y);
  Pump();
  ReleaseMouse(View(), at.x, at.y);
  Pump();
  EXPECT_EQ(Record(Current()), before);
  EXPECT_EQ(Editing().workRecord.rect, before.rect);
  EXPECT_FALSE(Doc().modified);
  EXPECT_FALSE(Doc().orderDirty);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(View(), &update, false));
}

TEST_F(InputToolTest, AFieldIsNotDraggedAcrossThePageEdge) {
  Open(page_);
  ClickView(12, 300);
  Type(u"edge");
  const RECT before = Record(Current()).rect;
  ASSERT_EQ(before.left, 12);
  DragView(before.left + 5, before.top + 5, before.left + 5 - 40, before.top + 5, 8);  // 5 pixels a step
  const RECT after = Record(Current()).rect;
  EXPECT_EQ(after.left, 2);  // the last position inside the page
  EXPECT_EQ(after.top, before.top);
}

// The mouse taken away in the middle of a drag (another window captures
// it, the program is switched away from, or the button is found up without
// its release) leaves the field where it was.
TEST_F(InputToolTest, ADragWhoseReleaseIsLostLeavesTheFieldWhereItWas) {
  Open(page_);
  ClickView(100, 300);
  Type(u"kept");
  const RECT before = Record(Current()).rect;
  const int x = before.left + 5, y = before.top + 5;
  for (int way = 0; way < 3; ++way) {
    PressMouse(View(), x, y);
    Pump();
    MoveMouse(View(), x + 30, y + 30, Qt::LeftButton);
    Pump();
    if (way == 0) {
      SetCapture(Panel());
      MoveMouse(View(), x + 60, y + 60, Qt::LeftButton);
    } else if (way == 1) {
      SendMessage(Main(), WM_ACTIVATEAPP, 0, 0);
    } else {
      MoveMouse(View(), x + 60, y + 60, Qt::NoButton);
    }
    Pump();
    ReleaseCapture();
    ReleaseMouse(View(), x + 90, y + 90);
    Pump();
    EXPECT_EQ(Record(Current()).rect, before) << way;
    EXPECT_EQ(Editing().inputMark, before) << way;
    EXPECT_EQ(InputTool().dragState, DragState::Idle) << way;
  }
}

// A click in a box whose top lies above the view brings the box's top into
// view, 40 pixels below the view's top edge (a box whose top shows already
// stays where it is).
TEST_F(InputToolTest, ADetectedBoxIsBroughtIntoView) {
  Box(page_, L, 500, 200, 250);
  Open(page_);
  ClickView(L + 50, 520);
  EXPECT_EQ(tessaly::View().scrollY, 0);
  while (tessaly::View().scrollY <= 500) Key(Qt::Key_PageDown);
  ASSERT_LT(tessaly::View().scrollY, 700);
  ClickView(L + 50, 10);
  EXPECT_EQ(tessaly::View().scrollY, 500 - 40);
  EXPECT_EQ(Editing().workRecord.rect.left, L + 8);
  const RECT& bar = Editing().workRecord.rect;
  const int16_t x = int16_t(bar.left - tessaly::View().scrollX);
  EXPECT_EQ(Editing().inputMark, (RECT{x, int16_t(bar.top - 460), x, int16_t(bar.bottom - 460)}));
}

// A scale change or a re-layout moves the mark with the page it marks.
TEST_F(InputToolTest, TheMarkFollowsItsFieldThroughAScaleChange) {
  Open(page_);
  ClickView(100, 300);
  Type(u"kept in place");
  const RECT field = Record(Current()).rect;
  Command(IDM_SCALE_50);
  Pump();
  ASSERT_EQ(tessaly::View().zoomScale, 200);
  EXPECT_EQ(Editing().inputMark, (RECT{int16_t(field.left / 2), int16_t(field.top / 2), int16_t(field.right / 2),
                                       int16_t(field.bottom / 2)}));
  Key(Qt::Key_Return);
  Type(u"next");
  EXPECT_EQ(Record(Current()).rect.left, field.left);
  EXPECT_EQ(Record(Current()).rect.top, field.bottom);  // one line (font height + 0) below
}

TEST_F(InputToolTest, ClickingAFieldOpensItForEditing) {
  Open(page_);
  ClickView(100, 300);
  CurrentAttrs().currentFont.lfHeight = 60;
  Type(u"big");
  const FieldRecord big = Record(Current());
  ClickView(100, 700);
  CurrentAttrs().currentFont.lfHeight = 33;
  CurrentAttrs().currentCharSpacing = 0;
  ClickView(big.rect.left + 3, big.rect.top + 3);
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(EditText(), "big");
  EXPECT_EQ(CurrentAttrs().currentFont, big.font);
  EXPECT_EQ(Editing().workRecord, big);
  EXPECT_EQ(Editing().inputMark, big.rect);
  EXPECT_EQ(GetFocus(), Edit());
}

}  // namespace
}  // namespace tessaly::test
