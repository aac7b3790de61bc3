// Guide lines as the user handles them: pulled out of a ruler onto the view,
// picked up and moved, dropped off the top to remove them, drawn in red, and
// gone after New and Open.
#include "view/gui/guide_dragging.h"

#include <gtest/gtest.h>

#include "app/gui/shell_state.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "document/new_form_state.h"
#include "panes/gui/rulers.h"
#include "platform/window/input.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/panes/gui/panes_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_input.h"
#include "view/guide_lines.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// A red exclusive-or line over white paper shows as ~(white ^ red) = red.
constexpr uint32_t kLineOnPaper = 0xFF0000;

class GuideDraggingTest : public PanesTest {
protected:
  void SetUp() override {
    PanesTest::SetUp();
    StartOnBlankPage(2550, 3300);
    Command(IDM_SCALE_50);
    Pump();
  }
  // From the horizontal ruler at x 200 down into the view to client row `y`.
  void PullHorizontalGuide(int16_t y) {
    const HWND ruler = Rulers().horizontal;
    MoveMouse(ruler, 200, 10);
    PressMouse(ruler, 200, 10);
    Pump();
    for (int16_t row : {int16_t(y / 3), int16_t(y / 2), y}) {
      MoveMouse(View(), 200, row, Qt::LeftButton);
      Pump();
    }
    ReleaseMouse(View(), 200, y);
    Pump();
  }
  static int RedInRow(const WindowShot& shot, int y) {
    int red = 0;
    for (int x = 0; x < shot.width; ++x) red += shot.at(x, y) == kLineOnPaper;
    return red;
  }
  static int RedInColumn(const WindowShot& shot, int x) {
    int red = 0;
    for (int y = 0; y < shot.height; ++y) red += shot.at(x, y) == kLineOnPaper;
    return red;
  }
};

TEST_F(GuideDraggingTest, PulledFromTheRulerAndReleasedAt120ItLiesOnPageRow240) {
  PullHorizontalGuide(120);
  ASSERT_EQ(Guides().hCount, 1);
  EXPECT_EQ(Guides().hGuides[0], 240);
  EXPECT_EQ(Guides().guideDrag, kGuideDragNone);
  EXPECT_EQ(GetCapture(), HWND{});
  const WindowShot shot = ShotOf(View());
  EXPECT_EQ(RedInRow(shot, 120), shot.width);  // across the whole view
  EXPECT_EQ(RedInRow(shot, 40), 0);            // the lines drawn on the way are gone
  EXPECT_EQ(RedInRow(shot, 60), 0);
  // Painting draws it where the drag left it.
  InvalidateRect(View(), nullptr, true);
  UpdateWindow(View());
  EXPECT_EQ(ShotOf(View()).pixels, shot.pixels);
}

TEST_F(GuideDraggingTest, AVerticalGuideComesOutOfTheVerticalRuler) {
  const HWND ruler = Rulers().vertical;
  MoveMouse(ruler, 10, 200);
  PressMouse(ruler, 10, 200);
  Pump();
  MoveMouse(View(), 150, 200, Qt::LeftButton);
  Pump();
  ReleaseMouse(View(), 150, 200);
  Pump();
  ASSERT_EQ(Guides().vCount, 1);
  EXPECT_EQ(Guides().vGuides[0], 300);
  const WindowShot shot = ShotOf(View());
  EXPECT_EQ(RedInColumn(shot, 150), shot.height);
}

TEST_F(GuideDraggingTest, ReleasedOverTheRulerNoGuideIsMadeAndNoLineIsLeft) {
  const WindowShot before = ShotOf(View());
  const HWND ruler = Rulers().horizontal;
  MoveMouse(ruler, 200, 10);
  PressMouse(ruler, 200, 10);
  Pump();
  MoveMouse(View(), 200, 80, Qt::LeftButton);
  Pump();
  MoveMouse(ruler, 200, 12, Qt::LeftButton);
  Pump();
  ReleaseMouse(ruler, 200, 12);
  Pump();
  EXPECT_EQ(Guides().hCount, 0);
  EXPECT_EQ(Guides().guideDrag, kGuideDragNone);
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_EQ(ShotOf(View()).pixels, before.pixels);
}

TEST_F(GuideDraggingTest, AGuideIsPickedUpThreePixelsAwayNotFour) {
  PullHorizontalGuide(120);
  // Four pixels off, the click is the input data tool's.
  ClickView(300, 124);
  EXPECT_EQ(Guides().hGuides[0], 240);
  EXPECT_NE(Editing().inputMark.bottom, -1);
  // Three pixels off, it picks the guide up, and the drag moves it.
  Drag(View(), POINT{300, 123}, POINT{300, 200});
  ASSERT_EQ(Guides().hCount, 1);
  EXPECT_EQ(Guides().hGuides[0], 400);
  const WindowShot shot = ShotOf(View());
  EXPECT_EQ(RedInRow(shot, 120), 0);
  EXPECT_EQ(RedInRow(shot, 200), shot.width);
}

TEST_F(GuideDraggingTest, DroppedAboveTheViewTheGuideIsRemoved) {
  PullHorizontalGuide(120);
  PullHorizontalGuide(300);
  Drag(View(), POINT{300, 121}, POINT{300, -10});
  ASSERT_EQ(Guides().hCount, 1);
  EXPECT_EQ(Guides().hGuides[0], 600);
  EXPECT_EQ(RedInRow(ShotOf(View()), 120), 0);
}

TEST_F(GuideDraggingTest, AFiftyFirstGuideIsRefusedWithABeep) {
  for (int i = 0; i < kMaxGuides; ++i) {
    Guides().hGuides[size_t(i)] = int16_t(1000 + 10 * i);
    ++Guides().hCount;
  }
  const int beeps = MessageBoxes().beeps;
  const WindowShot before = ShotOf(View());
  PullHorizontalGuide(100);
  EXPECT_EQ(Guides().hCount, kMaxGuides);
  EXPECT_EQ(MessageBoxes().beeps, beeps + 1);
  EXPECT_EQ(RedInRow(ShotOf(View()), 100), RedInRow(before, 100));
}

TEST_F(GuideDraggingTest, NewAndOpenRemoveEveryGuide) {
  PullHorizontalGuide(120);
  PullHorizontalGuide(200);
  NewForm().newPaperIndex = kUserSizeRow;
  NewForm().newPageWidth = 1000;
  NewForm().newPageHeight = 1000;
  Doc().modified = Doc().imageChanged = false;  // nothing to ask about
  QueueDialogAnswer(IDD_NEW_FORM, 1);
  Command(IDM_NEW);
  Pump();
  EXPECT_EQ(Guides().hCount, 0);
  EXPECT_EQ(RedInRow(ShotOf(View()), 120), 0);
  PullHorizontalGuide(120);
  ASSERT_EQ(Guides().hCount, 1);
  OpenPage(MakeBlankPage(2550, 3300));
  EXPECT_EQ(Guides().hCount, 0);
}

TEST_F(GuideDraggingTest, WithTheSelectImageToolRulersStartNoGuideAndNoneIsPainted) {
  PullHorizontalGuide(120);
  Command(IDM_TOOL_SELECT_IMAGE);
  Pump();
  PullHorizontalGuide(200);
  EXPECT_EQ(Guides().hCount, 1);
  InvalidateRect(View(), nullptr, true);
  UpdateWindow(View());
  EXPECT_EQ(RedInRow(ShotOf(View()), 120), 0);
}

TEST_F(GuideDraggingTest, TheRulersMarkThePointerDuringTheDrag) {
  PullHorizontalGuide(120);
  EXPECT_EQ(Painting().rulerMarkY, 120);
  EXPECT_EQ(Painting().rulerMarkX, 200);
}


// The input data tool's bar dragged to 5 pixels below a guide lands on it;
// 8 pixels away it stays where it was dragged.
TEST_F(GuideDraggingTest, TheDraggedBarSnapsOntoAGuideWithinEightPixels) {
  PullHorizontalGuide(120);
  for (const int offset : {5, 8}) {
    MoveMouse(View(), 300, 300);
    PressMouse(View(), 300, 300);
    Pump();
    const int16_t bottom = Editing().inputMark.bottom;
    ASSERT_NE(bottom, -1);
    const int target = 300 + (120 + offset - bottom);
    MoveMouse(View(), 300, target, Qt::LeftButton);
    Pump();
    EXPECT_EQ(Editing().inputMark.bottom, offset < kGuideSnapRange ? 120 : 120 + offset) << offset;
    ReleaseMouse(View(), 300, target);
    Pump();
  }
}


// A re-layout repaints the view without them and draws them once after.
TEST_F(GuideDraggingTest, GuidesStayShownThroughARelayout) {
  PullHorizontalGuide(120);
  const int16_t page = Guides().hGuides[0];
  Key(Qt::Key_F6);  // the toolbox goes: the view moves up and refits
  const POINT shown = ClientOf(POINT{0, page});
  const WindowShot shot = ShotOf(View());
  EXPECT_EQ(RedInRow(shot, shown.y), shot.width);
  Key(Qt::Key_F6);
  const WindowShot back = ShotOf(View());
  EXPECT_EQ(RedInRow(back, ClientOf(POINT{0, page}).y), back.width);
}


TEST_F(GuideDraggingTest, ARotationRemovesEveryGuide) {
  PullHorizontalGuide(120);
  ASSERT_EQ(Guides().hCount, 1);
  Command(IDM_ROTATE_180);
  Pump();
  EXPECT_EQ(Guides().hCount, 0);
  EXPECT_EQ(RedInRow(ShotOf(View()), 120), 0);
}

}  // namespace
}  // namespace tessaly::test
