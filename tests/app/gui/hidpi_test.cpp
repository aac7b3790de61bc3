// The program on a screen with a device pixel ratio of 2 (run by the
// HiDpi.* test of tests/CMakeLists.txt with QT_SCALE_FACTOR=2; skipped at
// ratio 1): windows keep a backing store of device pixels, the page is drawn
// from the page image at that resolution, panes and their text scale.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "app/gui/shell_state.h"
#include "panes/gui/status_bar.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"
#include "resources/command_ids.h"
#include "tests/tools/gui/filling_fixture.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

constexpr int kRatio = 2;

bool Ink(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)).lightness() < 128; }

// Left half: stripes, a column of ink and one of paper; right half: one
// horizontal line and one vertical line, each a page pixel thin.
MonoPage StripedPage() {
  MonoPage page = MakeBlankPage(1700, 2200);
  for (int x = 0; x < 800; x += 2) VerticalLine(page, x, 0, 999);
  HorizontalLine(page, 820, 1400, 401);
  VerticalLine(page, 1001, 100, 800);
  return page;
}

class HiDpiTest : public FillingTest {
 protected:
  void SetUp() override {
    FillingTest::SetUp();
    if (QGuiApplication::primaryScreen()->devicePixelRatio() < kRatio)
      GTEST_SKIP() << "runs at a device pixel ratio of 2 (QT_SCALE_FACTOR=2)";
    ASSERT_TRUE(StartOnPage(StripedPage()));
  }
  // The form view's pixels, with its size in client pixels.
  QImage ViewPixels(SIZE* client) const {
    RECT r;
    GetClientRect(View(), &r);
    *client = SIZE{r.right, r.bottom};
    return *BackingStoreOf(View());
  }
};

TEST_F(HiDpiTest, WindowsKeepDevicePixels) {
  for (HWND hwnd : {View(), StatusBarWindow()}) {
    RECT client;
    GetClientRect(hwnd, &client);
    const QImage& pixels = *BackingStoreOf(hwnd);
    EXPECT_EQ(pixels.width(), client.right * kRatio);
    EXPECT_EQ(pixels.height(), client.bottom * kRatio);
  }
}

// At 50% every device pixel shows one page pixel: the stripes appear as
// they are on the page, where a page drawn at client size and doubled would
// show solid ink.
TEST_F(HiDpiTest, PageAtHalfSizeShowsEveryPagePixel) {
  Command(IDM_SCALE_50);
  Pump();
  ASSERT_EQ(tessaly::View().zoomScale, 200);
  SIZE client;
  const QImage pixels = ViewPixels(&client);
  const int columns = std::min<int>(client.cx * kRatio, 700 - 2 * tessaly::View().scrollX);
  int alternations = 0;
  for (int y : {10, 200, 400}) {
    for (int x = 0; x + 1 < columns; ++x) alternations += Ink(pixels, x, y) != Ink(pixels, x + 1, y);
  }
  EXPECT_GT(alternations, 3 * (columns - 2) * 9 / 10);
}

// At 25% a device pixel stands for 2 x 2 page pixels: one-pixel lines keep
// their ink, one device pixel thin.
TEST_F(HiDpiTest, ShrunkPageKeepsItsThinLinesAtDevicePixels) {
  Command(IDM_SCALE_25);
  Pump();
  ASSERT_EQ(tessaly::View().zoomScale, 400);
  SIZE client;
  const QImage pixels = ViewPixels(&client);
  const int scrollX = tessaly::View().scrollX, scrollY = tessaly::View().scrollY;
  const int row = (401 - scrollY) / 2;  // page row 401 at 2 page pixels per device pixel
  const int column = (1001 - scrollX) / 2;
  ASSERT_LT(row, client.cy * kRatio);
  ASSERT_LT(column, client.cx * kRatio);
  for (int x = (820 - scrollX) / 2 + 1; x < std::min<int>((1400 - scrollX) / 2, client.cx * kRatio) - 1; x += 5) {
    EXPECT_TRUE(Ink(pixels, x, row)) << x;
    EXPECT_FALSE(Ink(pixels, x, row - 2)) << x;
  }
  for (int y = (100 - scrollY) / 2 + 1; y < std::min<int>((800 - scrollY) / 2, client.cy * kRatio); y += 5) {
    EXPECT_TRUE(Ink(pixels, column, y)) << y;
    EXPECT_FALSE(Ink(pixels, column + 2, y)) << y;
  }
}

// The zoom box's text is drawn at device pixels and fits its box.
TEST_F(HiDpiTest, ZoomTextIsSharpAndFitsItsBox) {
  for (uint16_t scale : {IDM_ACTUAL_SIZE, IDM_SCALE_25}) {
    Command(scale);
    Pump();
    RECT client;
    GetClientRect(StatusBarWindow(), &client);
    const QImage& bar = *BackingStoreOf(StatusBarWindow());
    // The zoom box is at the bar's right end; its text ends before the box.
    const int right = (client.right - 5) * kRatio;
    int lastInk = -1, mixedBlocks = 0;
    for (int y = 4 * kRatio; y < (client.bottom - 3) * kRatio; ++y) {
      for (int x = right - 80 * kRatio; x < right; ++x) {
        if (Ink(bar, x, y)) lastInk = std::max(lastInk, x);
        if (x % 2 == 0 && y % 2 == 0)
          mixedBlocks += bar.pixel(x, y) != bar.pixel(x + 1, y) || bar.pixel(x, y) != bar.pixel(x, y + 1);
      }
    }
    EXPECT_GT(lastInk, 0);
    EXPECT_LT(lastInk, right - 3 * kRatio) << "the percentage runs into the box's edge";
    EXPECT_GT(mixedBlocks, 10) << "the text is client-sized text doubled";
  }
}

}  // namespace
}  // namespace tessaly::test
