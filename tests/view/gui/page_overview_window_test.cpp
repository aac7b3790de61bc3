// The page overview as the user works it: the miniature of the page, the
// frame over what the view shows, clicking and dragging it to scroll the
// view, the page keys through it.
#include "view/gui/page_overview_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/gui/shell_state.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "panes/gui/rulers.h"
#include "platform/base/message_box_codes.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/panes/gui/panes_fixture.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_input.h"
#include "tools/gui/form_view_access.h"
#include "tools/image_selection.h"
#include "view/view_geometry.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kFramePaper = 0xFFFF80;  // paper under the frame's pale yellow
constexpr uint32_t kFrameInk = 0x00007F;    // ink under it

ViewState& TheView() { return tessaly::View(); }

class PageOverviewTest : public PanesTest {
protected:
  HWND Window() const { return Overview().window; }
  const OverviewGeometry& Geometry() const { return Overview().geometry; }
};

TEST_F(PageOverviewTest, ALetterPageAtHundredDpiMakesASixtyBySeventyEightMiniature) {
  MonoPage page = MakeBlankPage(850, 1100);
  HorizontalLine(page, 0, 849, 500);  // one row: only 1 in 14 page rows would be sampled
  ASSERT_TRUE(StartOnPage(page, 100));
  SetMainClientSize(800, 600);
  Command(IDM_FULL_PAGE);
  Pump();
  EXPECT_EQ(Geometry(), (OverviewGeometry{14, 60, 78, 11, 2}));
  const WindowShot shot = ShotOf(Window());
  ASSERT_EQ(shot.width, 82);
  EXPECT_EQ(shot.at(5, 40), kGrey);
  EXPECT_EQ(shot.at(75, 40), kGrey);
  // Full page: the frame covers the whole miniature, so it shows through the
  // frame's pale yellow; the rule is miniature row 500 x 78 / 1100 = 35.
  EXPECT_EQ(shot.at(30, 2 + 35), kFrameInk);
  EXPECT_EQ(shot.at(30, 2 + 36), kFramePaper);
  EXPECT_EQ(Overview().frame, (RECT{11, 2, 71, 80}));
}

TEST_F(PageOverviewTest, TheMiniatureShowsEveryInkedBlockOutsideTheFrame) {
  MonoPage page = MakeBlankPage(2550, 3300);
  HorizontalLine(page, 0, 2549, 1501);
  VerticalLine(page, 2001, 0, 3299);
  ASSERT_TRUE(StartOnPage(page, 300));
  SetMainClientSize(800, 600);
  Command(IDM_ACTUAL_SIZE);
  Pump();
  ASSERT_EQ(Geometry(), (OverviewGeometry{44, 57, 75, 12, 3}));
  const WindowShot shot = ShotOf(Window());
  const int row = 3 + 1501 * 75 / 3300;
  const int column = 12 + 2001 * 57 / 2550;
  for (int x = 12; x < 12 + 57; ++x) EXPECT_EQ(shot.at(x, row), kShownBlack) << x;
  for (int y = 20; y < 3 + 75; ++y) EXPECT_EQ(shot.at(column, y), kShownBlack) << y;
  EXPECT_EQ(shot.at(20, 60), kShownWhite);
}

class OverviewDragTest : public PageOverviewTest {
protected:
  void SetUp() override {
    PageOverviewTest::SetUp();
    StartOnBlankPage(2550, 3300);
    Command(IDM_ACTUAL_SIZE);
    Pump();
    RECT client{};
    GetClientRect(Shell().formView, &client);
    viewClient_ = client;
  }
  // The frame the view state gives: s = 44, the miniature at (12, 3).
  RECT ExpectedFrame() const {
    const int16_t w = int16_t((viewClient_.right + 1) / 44), h = int16_t((viewClient_.bottom + 1) / 44);
    const int16_t left = int16_t(12 + TheView().scrollX / 44), top = int16_t(3 + TheView().scrollY / 44);
    return RECT{left, top, int16_t(left + w), int16_t(top + h)};
  }
  RECT viewClient_{};
};

TEST_F(OverviewDragTest, TheFrameMarksWhatTheViewShows) {
  EXPECT_EQ(Overview().frame, ExpectedFrame());
  EXPECT_EQ(Overview().frame.left, 12);
}

TEST_F(OverviewDragTest, AClickBesideTheFrameCentresItThereAndScrollsTheView) {
  const RECT frame = Overview().frame;
  Click(Window(), POINT{40, 40});
  const int16_t dx = int16_t(40 - (frame.left + frame.right) / 2);
  const int16_t dy = int16_t(40 - (frame.top + frame.bottom) / 2);
  EXPECT_EQ(TheView().scrollX, 44 * (frame.left + dx - 12));
  EXPECT_EQ(TheView().scrollY, 44 * (frame.top + dy - 3));
  EXPECT_EQ(Overview().frame, ExpectedFrame());
  EXPECT_FALSE(Overview().dragging);
  EXPECT_EQ(GetCapture(), HWND{});
}

// The frame is held over the miniature, and the view goes no further than
// the page's end; the frame then shows where it stopped.
TEST_F(OverviewDragTest, AClickNearTheCornerGoesNoFurtherThanMiniatureAndPage) {
  const int frameWidth = (viewClient_.right + 1) / 44, frameHeight = (viewClient_.bottom + 1) / 44;
  Click(Window(), POINT{80, 80});
  EXPECT_EQ(TheView().scrollX, std::min(44 * (57 - frameWidth), 2550 - viewClient_.right));
  EXPECT_EQ(TheView().scrollY, std::min(44 * (75 - frameHeight), 3300 - viewClient_.bottom));
  const RECT frame = Overview().frame;
  EXPECT_LE(frame.right, 12 + 57);
  EXPECT_LE(frame.bottom, 3 + 75);
  EXPECT_EQ(frame, ExpectedFrame());
}

TEST_F(OverviewDragTest, DraggingTheFrameScrollsOnReleaseAndTheRulersFollow) {
  const RECT frame = Overview().frame;
  const POINT inside{int16_t(frame.left + 2), int16_t(frame.top + 2)};
  MoveMouse(Window(), inside.x, inside.y);
  PressMouse(Window(), inside.x, inside.y);
  Pump();
  MoveMouse(Window(), inside.x + 10, inside.y + 20, Qt::LeftButton);
  Pump();
  EXPECT_EQ(TheView().scrollY, 0);  // nothing scrolls before the release
  ReleaseMouse(Window(), inside.x + 10, inside.y + 20);
  Pump();
  EXPECT_EQ(TheView().scrollX, 440);
  EXPECT_EQ(TheView().scrollY, 880);
  // The third inch (page column 900) is now at ruler pixel 460.
  const WindowShot ruler = ShotOf(Rulers().horizontal);
  EXPECT_EQ(ruler.at(460, 15), kShownBlack);
  EXPECT_EQ(ruler.at(461, 15), kShownWhite);
}

TEST_F(OverviewDragTest, ReleasingWhereTheDragBeganScrollsNothing) {
  const WindowShot before = ShotOf(Shell().formView);
  const RECT frame = Overview().frame;
  Drag(Window(), POINT{int16_t(frame.left + 3), int16_t(frame.top + 3)},
       POINT{int16_t(frame.left + 3), int16_t(frame.top + 3)});
  EXPECT_EQ(TheView().scrollX, 0);
  EXPECT_EQ(TheView().scrollY, 0);
  EXPECT_EQ(Overview().frame, frame);
  EXPECT_EQ(ShotOf(Shell().formView).pixels, before.pixels);
}

TEST_F(OverviewDragTest, InFullPageViewTheFrameCannotMove) {
  Command(IDM_FULL_PAGE);
  Pump();
  EXPECT_EQ(Overview().frame, (RECT{12, 3, 69, 78}));
  Drag(Window(), POINT{30, 30}, POINT{50, 60});
  EXPECT_EQ(TheView().scrollX, 0);
  EXPECT_EQ(TheView().scrollY, 0);
  EXPECT_EQ(Overview().frame, (RECT{12, 3, 69, 78}));
}

TEST_F(OverviewDragTest, PageKeysDragTheFrameByHalfItsSize) {
  ClickView(100, 100);  // an insertion bar to follow the scroll
  const RECT bar = Editing().workRecord.rect;
  const RECT frame = Overview().frame;
  Key(Qt::Key_PageDown);
  EXPECT_EQ(TheView().scrollY, 44 * ((frame.bottom - frame.top) / 2));
  EXPECT_EQ(Editing().inputMark, PageRectToClient(bar));
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(TheView().scrollX, 44 * ((frame.right - frame.left) / 2));
  Key(Qt::Key_PageUp, Qt::ShiftModifier);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(TheView().scrollX, 0);
  EXPECT_EQ(TheView().scrollY, 0);
  Key(Qt::Key_PageUp);  // at the top already
  EXPECT_EQ(TheView().scrollY, 0);
  EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(PageOverviewTest, APageSmallerThanTheOverviewShowsGreyAndIgnoresClicks) {
  StartOnBlankPage(70, 60);
  EXPECT_FALSE(Geometry().hasMiniature());
  EXPECT_EQ(ShotOf(Window()).count(kGrey), 82 * 82);
  Click(Window(), POINT{40, 40});
  EXPECT_FALSE(Overview().dragging);
  EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(PageOverviewTest, AFailedOpenLeavesItGrey) {
  StartOnBlankPage(2550, 3300);
  ASSERT_TRUE(Geometry().hasMiniature());
  const std::string bad = dir_ + "/bad.TSM";
  std::ofstream(bad) << "not a form";
  Doc().modified = Doc().imageChanged = false;  // nothing to ask about
  QueueFileDialogAnswer(bad);
  QueueMessageBoxAnswer(IDOK);
  Command(IDM_OPEN);
  Pump();
  EXPECT_FALSE(Doc().documentOpen);
  EXPECT_EQ(Overview().miniature, HBITMAP{});
  EXPECT_EQ(ShotOf(Window()).count(kGrey), 82 * 82);
  EXPECT_EQ(MessageBoxes().answers.size(), 0u);  // the one message was the load error
}


TEST_F(PageOverviewTest, AQuarterTurnRebuildsTheMiniatureForTheTurnedPage) {
  StartOnBlankPage(2550, 3300);
  ASSERT_EQ(Geometry(), (OverviewGeometry{44, 57, 75, 12, 3}));
  Command(IDM_ROTATE_90);
  Pump();
  const SIZE turned{Doc().imageInfo.width, Doc().imageInfo.height};
  ASSERT_GT(turned.cx, turned.cy);  // lying now (the turn rounds the sides up)
  EXPECT_EQ(Geometry(), OverviewLayout(turned, SIZE{82, 82}));
  EXPECT_GT(Geometry().miniWidth, Geometry().miniHeight);
}


// The select image tool's floating selection keeps its place on the page
// while the frame scrolls the view.
TEST_F(OverviewDragTest, AFloatingImageSelectionKeepsItsPagePlace) {
  Command(IDM_TOOL_SELECT_IMAGE);
  Pump();
  Drag(View(), POINT{100, 100}, POINT{200, 160});
  ASSERT_FALSE(IsEmptyRect(ImageSel().selection));
  RECT before = ImageSel().selection;
  MapRectPageClient(before, kClientToPage, 1, SIZE{viewClient_.right, viewClient_.bottom});
  const RECT frame = Overview().frame;
  Drag(Window(), POINT{int16_t(frame.left + 2), int16_t(frame.top + 2)},
       POINT{int16_t(frame.left + 2), int16_t(frame.top + 6)});
  ASSERT_EQ(TheView().scrollY, 4 * 44);
  RECT after = ImageSel().selection;
  EXPECT_EQ(after.top, before.top - 4 * 44);  // actual size: page and client pixels agree
  MapRectPageClient(after, kClientToPage, 1, SIZE{viewClient_.right, viewClient_.bottom});
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tessaly::test
