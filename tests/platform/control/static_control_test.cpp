/*
 * Builds static controls on the fixture's parent window and checks them from two sides: through
 * window messages and text calls, and through the Qt widget behind the handle, whose grabbed
 * pixels show what was painted. The icon case also fills the icon registry, so it clears icons and
 * resources itself at its end.
 */
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/base/resource_registry.h"
#include "platform/resource/icon.h"
#include "platform/window/window_qt.h"
#include "tests/platform/control/control_test_support.h"

namespace tessaly::test {
namespace {

using StaticControlTest = ControlTest;

TEST_F(StaticControlTest, TextIsKeptAsGivenAndTheControlTakesNoClicks) {
  HWND label = MakeControl("STATIC", SS_LEFT, 10, 10, 100, 16, 201, "w");
  EXPECT_EQ(TextOf(label), "w");
  SetWindowText(label, "2550");
  EXPECT_EQ(TextOf(label), "2550");
  EXPECT_EQ(GetWindowTextLength(label), 4);
  EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  QWidget* parent = WidgetOf(parent_);
  QPoint onLabel = WidgetOf(label)->mapTo(parent, QPoint(5, 5));
  // childAt passes over widgets that are transparent to the mouse, so null means a click here
  // reaches the parent.
  EXPECT_EQ(parent->childAt(onLabel), nullptr);
}

TEST_F(StaticControlTest, BlackFrameIsAOnePixelOutlineAndBlackRectIsFilled) {
  HWND frame = MakeControl("STATIC", SS_BLACKFRAME, 10, 40, 40, 10, -1);
  HWND rect = MakeControl("STATIC", SS_BLACKRECT, 60, 40, 40, 10, -1);
  QImage framePixels = WidgetOf(frame)->grab().toImage();
  QImage rectPixels = WidgetOf(rect)->grab().toImage();
  ASSERT_EQ(framePixels.size(), QSize(40, 10));
  EXPECT_EQ(QColor(framePixels.pixel(0, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(framePixels.pixel(39, 9)), QColor(Qt::black));
  // The outline takes columns 0 and 39 and rows 0 and 9, so (20, 5) lies well inside.
  EXPECT_NE(QColor(framePixels.pixel(20, 5)), QColor(Qt::black));
  EXPECT_EQ(QColor(rectPixels.pixel(20, 5)), QColor(Qt::black));
}

TEST_F(StaticControlTest, IconControlShowsTheIconItsTextNames) {
  IconResource icon;  // 32 x 32, opaque red
  icon.pixels.assign(32 * 32, RGB(255, 0, 0));
  // A clear mask bit lets the icon's own pixel show, so all zeros make it opaque.
  icon.andMask.assign(32 * MonoRowBytes(32), 0x00);
  RegisterIconResource("TESTICON", icon);
  // The 20 x 20 asked for gives way to the icon's 32 x 32.
  HWND picture = MakeControl("STATIC", SS_ICON, 10, 60, 20, 20, -1, "TESTICON");
  EXPECT_FALSE(IsNull(static_cast<HICON>(SendMessage(picture, STM_GETICON, 0, 0))));
  RECT size;
  GetClientRect(picture, &size);
  EXPECT_EQ(size, (RECT{0, 0, 32, 32}));
  EXPECT_EQ(WidgetOf(picture)->pos(), ClientOriginOf(parent_) + QPoint(10, 60));  // corner kept
  QImage pixels = WidgetOf(picture)->grab().toImage();
  EXPECT_EQ(QColor(pixels.pixel(16, 16)), QColor(255, 0, 0));
  ResetIcons();
  ResetResources();
}

}  // namespace
}  // namespace tessaly::test
