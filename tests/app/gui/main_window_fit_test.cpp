// The main window on the screen as the user sees it: its frame within the
// screen, the status bar's panes inside the bar at any window size.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "app/gui/shell_state.h"
#include "panes/gui/status_bar.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"
#include "tests/app/gui/shell_fixture.h"

namespace tessaly::test {
namespace {

class MainWindowFitTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start());
    Pump();
  }
};

// The frame the desktop adds is part of the full-screen size, so the status
// bar at the bottom of the client area is on the screen from the start.
TEST_F(MainWindowFitTest, FrameFitsTheScreenAndTheStatusBarIsOnIt) {
  QWidget* widget = WidgetOf(Main());
  const QRect frame = widget->frameGeometry();
  ASSERT_GT(frame.height(), widget->height()) << "no frame from the desktop";
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(work.contains(frame));
  RECT bar;
  GetWindowRect(StatusBarWindow(), &bar);
  EXPECT_LE(bar.bottom, work.bottom() + 1);
  EXPECT_LE(bar.right, work.right() + 1);
  EXPECT_GE(bar.top, work.top());
}

// At 800 x 600 or 1100 x 900 the zoom box is still inside the bar, at its
// right end: its sunken frame's white right edge 5 pixels before the bar's.
TEST_F(MainWindowFitTest, StatusBarPanesFollowTheWindowSize) {
  for (SIZE size : {SIZE{800, 600}, SIZE{1100, 900}, SIZE{640, 480}}) {
    SetMainClientSize(size.cx, size.cy);
    Pump();
    RECT client;
    GetClientRect(StatusBarWindow(), &client);
    ASSERT_EQ(client.right, size.cx - 84);
    const QImage& bar = *BackingStoreOf(StatusBarWindow());
    const int y = client.bottom / 2;
    EXPECT_EQ(QColor(bar.pixel(client.right - 5, y)), QColor(Qt::white)) << size.cx;
    EXPECT_EQ(QColor(bar.pixel(client.right - 6, y)), QColor(192, 192, 192)) << size.cx;
    EXPECT_EQ(QColor(bar.pixel(client.right - 6, 2)), QColor(128, 128, 128)) << size.cx;
  }
}

}  // namespace
}  // namespace tessaly::test
