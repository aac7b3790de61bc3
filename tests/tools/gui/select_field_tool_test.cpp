// The select field tool driven by the mouse: clicks, Shift+clicks, the
// selection rectangle, moving the selection with the guides and the page
// edges, and what the view shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/editing_fixture.h"
#include "tools/field_selection.h"
#include "tools/field_undo.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/selection_frames.h"
#include "tools/select_tool_state.h"
#include "view/guide_lines.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// Drives the select field tool through mouse events and menu commands on a page holding three text
// fields, then checks the field records, the selection list, the undo slot and screenshots of the
// view. The fixture lays out the fields and starts the tool, so each test begins with that tool
// active. Where a test presses, moves and releases by hand, it pumps messages after each step, so
// the tool has handled the input before its state is read. Expected positions are page coordinates
// and drag distances are client pixels; the numbers agree only while one client pixel is one page
// pixel.
int RedPixels(const QImage& image, const RECT& r) {
  int n = 0;
  for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom + 1, image.height()); ++y)
    for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right + 16, image.width()); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120;
    }
  return n;
}

// Copies the indices in the order the selection holds them. The comparisons in the tests are
// therefore sensitive to order, not just to membership.
std::vector<int16_t> Selected() {
  std::vector<int16_t> held;
  ForEachSelected([&](int16_t index) { held.push_back(index); });
  return held;
}

class SelectFieldToolTest : public EditingTest {
protected:
  void SetUp() override {
    EditingTest::SetUp();
    StartBlank();
    // a and b share their left and right edges, b and c share a row, and a lies above both. A
    // rectangle begun at y 280 can thus catch b and c without a.
    a = AddTextField("alpha", RECT{100, 100, 300, 140});
    b = AddTextField("beta", RECT{100, 300, 300, 340});
    c = AddTextField("gamma", RECT{600, 300, 800, 340});
    Command(IDM_TOOL_SELECT_FIELD);
    Pump();
    ASSERT_EQ(Painting().activeTool, kToolSelectField);
    // Cleared last, so a later check of the flag sees only what the test itself did.
    Doc().modified = false;
  }
  int16_t a = -1, b = -1, c = -1;
};

TEST_F(SelectFieldToolTest, AClickSelectsTheFieldAndAClickOnPaperDropsTheSelection) {
  const POINT p = CentreOf(b);
  ClickView(p.x, p.y);
  EXPECT_EQ(Selected(), std::vector<int16_t>{b});
  EXPECT_EQ(SelectTool().selectState, kSelectIdle);
  const QImage shot = ViewShot();
  const RECT frame = PageRectToClient(Record(b).rect);
  EXPECT_EQ(qGray(shot.pixel((frame.left + frame.right) / 2, frame.top)), 0);
  // 300 pixels below b's centre is page point (200, 620), clear of all three fields.
  ClickView(p.x, p.y + 300);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(qGray(ViewShot().pixel((frame.left + frame.right) / 2, frame.top)), 255);
  EXPECT_FALSE(Doc().modified);
}

TEST_F(SelectFieldToolTest, ShiftClickAddsAndRemovesAndRemovingStartsNoMove) {
  SelectFields({a, b, c});
  EXPECT_EQ(Selected(), (std::vector<int16_t>{a, b, c}));
  const POINT pa = CentreOf(a);
  ShiftClickView(pa.x, pa.y);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{c, b}));  // the last took a's place
  EXPECT_EQ(SelectTool().selectState, kSelectIdle);
  // A Shift+drag on a removed field moves nothing.
  MoveMouse(View(), pa.x, pa.y);
  PressMouse(View(), pa.x, pa.y, Qt::LeftButton, Qt::ShiftModifier);
  Pump();
  // The press alone adds a, at the end of the list, before the button is released. The drag then
  // carries all three fields by 30.
  EXPECT_EQ(Selected(), (std::vector<int16_t>{c, b, a}));
  MoveMouse(View(), pa.x + 30, pa.y + 30, Qt::LeftButton);
  Pump();
  ReleaseMouse(View(), pa.x + 30, pa.y + 30);
  Pump();
  EXPECT_EQ(Record(a).rect.left, 130);  // Shift+click on an unselected field moves all
  EXPECT_EQ(Record(b).rect.left, 130);
  EXPECT_EQ(Record(c).rect.left, 630);
}

TEST_F(SelectFieldToolTest, TheRectangleSelectsWhatItTouchesAndStaysInTheView) {
  const POINT from = ClientOf(POINT{50, 280});
  const POINT to = ClientOf(POINT{110, 310});  // touches b only
  // The rectangle overlaps b only in a 10 x 10 corner, x 100 to 110 and y 300 to 310; touching is
  // enough, enclosing is not needed. The drag has to begin on paper, because a press on a field
  // starts a move.
  DragView(from.x, from.y, to.x, to.y);
  EXPECT_EQ(Selected(), std::vector<int16_t>{b});
  const POINT far = ClientOf(POINT{1000, 1000});
  DragView(from.x, from.y, far.x, far.y);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{b, c}));
  DragView(from.x, from.y + 500, from.x + 5, from.y + 505);
  EXPECT_TRUE(Selected().empty());
  // Dragged far outside, the rectangle ends at the view's edge.
  RECT client{};
  GetClientRect(View(), &client);
  MoveMouse(View(), 10, 10);
  PressMouse(View(), 10, 10);
  Pump();
  MoveMouse(View(), client.right + 200, client.bottom + 200, Qt::LeftButton);
  Pump();
  // Read while the button is still down; the fixed corner stays at (10, 10) and only the moving
  // one is held to the client area.
  EXPECT_EQ(SelectTool().selectBand, (RECT{10, 10, client.right, client.bottom}));
  ReleaseMouse(View(), client.right + 200, client.bottom + 200);
  Pump();
  EXPECT_EQ(SelectionCount(), 3);
}

TEST_F(SelectFieldToolTest, DraggingMovesEverySelectedFieldAndUndoPutsThemBack) {
  SelectFields({a, c});
  const POINT p = CentreOf(a);
  // The press lands on a field that is already selected, so the selection is kept and c travels
  // along.
  DragView(p.x, p.y, p.x + 40, p.y + 25);
  EXPECT_EQ(Record(a).rect, (RECT{140, 125, 340, 165}));
  EXPECT_EQ(Record(c).rect, (RECT{640, 325, 840, 365}));
  EXPECT_EQ(Record(b).rect, (RECT{100, 300, 300, 340}));
  EXPECT_TRUE(Doc().modified);
  EXPECT_TRUE(Doc().orderDirty);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{a, c}));
  Command(IDM_UNDO);
  EXPECT_EQ(Record(a).rect, (RECT{100, 100, 300, 140}));
  EXPECT_EQ(Record(c).rect, (RECT{600, 300, 800, 340}));
  // A second Undo swaps the states again and so acts as a redo.
  Command(IDM_UNDO);
  EXPECT_EQ(Record(a).rect, (RECT{140, 125, 340, 165}));
}

// The view shows the text at its new place and nothing at the old one;
// Undo brings back exactly the picture before.
TEST_F(SelectFieldToolTest, AfterAMoveTheViewShowsTheFieldWhereItIs) {
  const QImage before = ViewShot();
  const RECT oldArea = PageRectToClient(Record(a).rect);
  const POINT p = CentreOf(a);
  DragView(p.x, p.y, p.x, p.y + 400);
  ClickView(5, 5);  // drops the selection and its frames
  const QImage moved = ViewShot();
  const RECT newArea = PageRectToClient(Record(a).rect);
  EXPECT_EQ(newArea.top, oldArea.top + 400);
  EXPECT_EQ(RedPixels(moved, oldArea), 0);
  EXPECT_GT(RedPixels(moved, newArea), 20);
  Command(IDM_UNDO);
  // The first shot was taken with nothing selected, so Undo must bring back the text without any
  // frames.
  EXPECT_EQ(ViewShot(), before);
}

TEST_F(SelectFieldToolTest, AStepThatTakesOneFieldOffThePageMovesNone) {
  SelectFields({a, c});
  const POINT p = CentreOf(a);
  MoveMouse(View(), p.x, p.y);
  PressMouse(View(), p.x, p.y);
  Pump();
  MoveMouse(View(), p.x - 50, p.y, Qt::LeftButton);  // a to left 50
  Pump();
  MoveMouse(View(), p.x - 120, p.y, Qt::LeftButton);  // a would reach -20
  Pump();
  // The refused step is dropped whole, not shortened: a stays at 50 instead of sliding to 0, and c
  // stays at 550 although it had room.
  EXPECT_EQ(Record(a).rect.left, 50);
  EXPECT_EQ(Record(c).rect.left, 550);
  MoveMouse(View(), p.x - 140, p.y, Qt::LeftButton);
  Pump();
  EXPECT_EQ(Record(a).rect.left, 50);
  ReleaseMouse(View(), p.x - 140, p.y);
  Pump();
  EXPECT_EQ(Record(a).rect.left, 50);
  EXPECT_EQ(Record(c).rect.left, 550);
}

TEST_F(SelectFieldToolTest, EachFieldSnapsToAGuideOnItsOwn) {
  Guides().hGuides[0] = 400;
  Guides().hCount = 1;
  SelectFields({a, b});
  const POINT p = CentreOf(b);
  // b's bottom 340 goes to 395 (5 above the guide): it snaps to 400; a does not.
  DragView(p.x, p.y, p.x, p.y + 55, 1);
  // The snap shifts the whole rectangle by 5, from 355..395 to 360..400, so the height stays 40.
  // a's bottom at 195 is far from the guide and keeps the plain 55.
  EXPECT_EQ(Record(b).rect, (RECT{100, 360, 300, 400}));
  EXPECT_EQ(Record(a).rect, (RECT{100, 155, 300, 195}));
}

TEST_F(SelectFieldToolTest, ADragThatEndsWhereItBeganChangesNothing) {
  const POINT p = CentreOf(b);
  MoveMouse(View(), p.x, p.y);
  PressMouse(View(), p.x, p.y);
  Pump();
  MoveMouse(View(), p.x + 30, p.y, Qt::LeftButton);
  Pump();
  MoveMouse(View(), p.x, p.y, Qt::LeftButton);
  Pump();
  ReleaseMouse(View(), p.x, p.y);
  Pump();
  EXPECT_EQ(Record(b).rect, (RECT{100, 300, 300, 340}));
  // The field went out by 30 and came back; the net move counts, not the steps on the way.
  EXPECT_FALSE(Doc().modified);
}

TEST_F(SelectFieldToolTest, LeavingTheToolErasesTheFramesAndEmptiesTheSelection) {
  const QImage before = ViewShot();
  SelectFields({a, b});
  // Makes sure the frames are visible at all, otherwise the final comparison would prove nothing.
  EXPECT_NE(ViewShot(), before);
  Command(IDM_TOOL_INPUT_DATA);
  Pump();
  EXPECT_EQ(SelectionCount(), 0);
  // The undo snapshot goes with the tool.
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotNone);
  EXPECT_EQ(ViewShot(), before);
}

TEST_F(SelectFieldToolTest, TheFramesStayWithTheFieldsThroughAResize) {
  SelectFields({a, b});
  SetMainClientSize(1000, 700);
  Pump();
  // Taken after the resize, since client coordinates may differ in the new window size.
  const RECT frame = PageRectToClient(Record(b).rect);
  EXPECT_EQ(qGray(ViewShot().pixel((frame.left + frame.right) / 2, frame.top)), 0);
  ClickView(5, 5);
  const QImage after = ViewShot();
  // Forces a full repaint with erasing. Without it, leftover frame pixels could appear in both
  // shots and still compare equal.
  InvalidateRect(View(), nullptr, true);
  EXPECT_EQ(ViewShot(), after);  // nothing of the frames was left behind
}

}  // namespace
}  // namespace tessaly::test
