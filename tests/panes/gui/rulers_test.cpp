// The rulers as the user sees them: ticks and numbers at the page's inches and
// centimetres, following the scale and the scroll origin, the unit popup of
// the corner box, View Ruler (F7) and the pointer's red marks.
#include "panes/gui/rulers.h"

#include <gtest/gtest.h>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "platform/base/profile.h"
#include "platform/menu/menu.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/command_ids.h"
#include "tests/panes/gui/panes_fixture.h"
#include "tests/platform/support/menu_testing.h"
#include "tests/platform/support/qt_input.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

constexpr int kLongTickTop = 12;
constexpr int kShortTickTop = 18;
constexpr int kRulerEnd = 21;  // the last client row: 24 with the border, the ticks reach its far edge

class RulersTest : public PanesTest {
protected:
  void SetUp() override {
    PanesTest::SetUp();
    StartOnBlankPage(2550, 3300);
    Command(IDM_ACTUAL_SIZE);
    Pump();
  }
  HWND Horizontal() const { return Rulers().horizontal; }
  HWND Vertical() const { return Rulers().vertical; }
  // Black from `top` to the ruler's end in column x, grey just above it.
  static bool TickAt(const WindowShot& shot, int x, int top) {
    for (int y = top; y <= kRulerEnd; ++y)
      if (shot.at(x, y) != kShownBlack) return false;
    return shot.at(x, top - 1) != kShownBlack;
  }
  // Dark pixels: ticks, or the numbers' (smoothed) strokes.
  static bool InkIn(const WindowShot& shot, RECT area) {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if ((shot.at(x, y) & 0xFF) < 0x70) return true;
    return false;
  }
  bool Checked(uint16_t item) { return GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED; }
};

TEST_F(RulersTest, InchesAtActualSizeOnA300DpiPage) {
  ASSERT_EQ(tessaly::View().zoomScale, 100);
  const WindowShot h = ShotOf(Horizontal());
  for (int inch : {300, 600}) {
    EXPECT_TRUE(TickAt(h, inch, kLongTickTop)) << inch;
    EXPECT_EQ(h.at(inch + 1, 20), kShownWhite) << inch;              // the long tick's white side
    EXPECT_TRUE(InkIn(h, RECT{int16_t(inch - 8), 2, int16_t(inch + 8), 11})) << inch;  // its number
  }
  EXPECT_TRUE(TickAt(h, 150, 16));              // half inch: medium
  EXPECT_TRUE(TickAt(h, 37, kShortTickTop));    // first eighth
  EXPECT_FALSE(InkIn(h, RECT{0, 0, 30, int16_t(h.height)}));  // nothing at 0
  for (int x = 160; x < 290; ++x)
    for (int y = 2; y < 11; ++y) ASSERT_GE(h.at(x, y) & 0xFF, 0x70u) << x << "," << y;
  // The vertical ruler: the same down its side.
  const WindowShot v = ShotOf(Vertical());
  for (int y = kLongTickTop; y <= kRulerEnd; ++y) EXPECT_EQ(v.at(y, 300), kShownBlack) << y;
  EXPECT_TRUE(InkIn(v, RECT{2, 290, 11, 310}));
  // 900 lies beyond this 800-pixel window; a wider one shows it.
  SetMainClientSize(1200, 600);
  Pump();
  EXPECT_TRUE(TickAt(ShotOf(Horizontal()), 900, kLongTickTop));
}

TEST_F(RulersTest, TheCornerPopupSwitchesToCentimetresAndHides) {
  SetMenuOpenedHook([](HMENU popup) { ChooseMenuItem(popup, 0); });  // "Cm"
  Click(Rulers().corner, POINT{10, 10});
  Pump();
  SetMenuOpenedHook(nullptr);
  EXPECT_EQ(App().rulerUnit, IDM_UNIT_CM);
  const WindowShot h = ShotOf(Horizontal());
  EXPECT_TRUE(TickAt(h, 118, kLongTickTop));  // 1 cm: 300 x 100 / 254
  EXPECT_TRUE(TickAt(h, 59, kLongTickTop));   // 5 mm: long at this density
  EXPECT_TRUE(TickAt(h, 11, kShortTickTop));  // 1 mm
  EXPECT_FALSE(TickAt(h, 300, kLongTickTop));
  SetMenuOpenedHook([](HMENU popup) { ChooseMenuItem(popup, 2); });  // "Hide"
  Click(Rulers().corner, POINT{10, 10});
  Pump();
  SetMenuOpenedHook(nullptr);
  EXPECT_FALSE(RulersExist());
  EXPECT_FALSE(Checked(IDM_RULER));
  EXPECT_EQ(GetProfileInt("Tessaly", "Ruler", -1), 0);
}

TEST_F(RulersTest, TicksFollowTheScaleAndTheScrollOrigin) {
  Command(IDM_SCALE_50);
  Pump();
  EXPECT_TRUE(TickAt(ShotOf(Horizontal()), 150, kLongTickTop));  // an inch is 150 view pixels
  tessaly::View().scrollX = 300;  // an inch scrolled off
  RepaintRulers(kRepaintHorizontalRuler);
  const WindowShot h = ShotOf(Horizontal());
  EXPECT_TRUE(TickAt(h, 150, kLongTickTop));  // now the second inch
  EXPECT_FALSE(TickAt(h, 75, kLongTickTop));
  EXPECT_TRUE(TickAt(h, 75, 16));             // 1.5 inches
}

TEST_F(RulersTest, F7HidesAndShowsThemAndRelaysTheView) {
  const RECT before = PlaceOf(Shell().formView);
  EXPECT_EQ(before.left, 23);
  Key(Qt::Key_F7);
  EXPECT_FALSE(RulersExist());
  EXPECT_EQ(PlaceOf(Shell().formView).left, 0);
  EXPECT_EQ(PlaceOf(Shell().formView).top, 27);
  Key(Qt::Key_F7);
  ASSERT_TRUE(RulersExist());
  EXPECT_EQ(PlaceOf(Shell().formView).left, 23);
  EXPECT_EQ(PlaceOf(Rulers().horizontal).top, 27);
  EXPECT_TRUE(Checked(IDM_RULER));
  EXPECT_EQ(GetProfileInt("Tessaly", "Ruler", -1), 1);
  EXPECT_TRUE(TickAt(ShotOf(Horizontal()), 300, kLongTickTop));
}

TEST_F(RulersTest, ThePointerOverTheViewIsMarkedInBothRulers) {
  MoveMouse(View(), 150, 80);
  Pump();
  EXPECT_EQ(Painting().rulerMarkX, 150);
  EXPECT_EQ(Painting().rulerMarkY, 80);
  WindowShot h = ShotOf(Horizontal());
  WindowShot v = ShotOf(Vertical());
  // A red exclusive-or line down the ruler: ~(grey ^ red).
  EXPECT_EQ(h.at(150, 5), ~(h.at(149, 5) ^ kShownRed) & 0xFFFFFFu);
  EXPECT_NE(v.at(5, 80), v.at(5, 79));
  MoveMouse(View(), 170, 90);
  Pump();
  const WindowShot h2 = ShotOf(Horizontal());
  EXPECT_EQ(h2.at(150, 5), h2.at(149, 5));  // the old mark is gone
  EXPECT_NE(h2.at(170, 5), h2.at(169, 5));
  // A repaint keeps the mark where it is.
  RepaintRulers(kRepaintAllRulers);
  const WindowShot h3 = ShotOf(Horizontal());
  EXPECT_EQ(h3.pixels, h2.pixels);
}

}  // namespace
}  // namespace tessaly::test
