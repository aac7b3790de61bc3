/*
 * Checks how invalid areas become WM_PAINT and how drawing reaches the pixels. InvalidateRect,
 * ValidateRect and ScrollWindow change a window's update region; the message loop or UpdateWindow
 * turns what is left into a paint, and BeginPaint reports the region and empties it. Pixels are
 * read in two places: the backing store holds one window's own client area, while Shown renders
 * the widget together with its children. Several tests first fill the window grey, so that erased
 * white stands out from pixels left alone.
 */
#include "platform/window/paint.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <QWidget>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window_qt.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {
namespace {

using PaintTest = WindowTest;

// Must equal the colour GRAY_BRUSH paints, since pixels filled with that brush are compared with
// it.
QRgb Grey() { return qRgb(128, 128, 128); }

// Fills the whole client area grey through a window DC.
void FillGrey(HWND w) {
  // Drawing through GetDC needs no WM_PAINT and leaves the update region as it is.
  HDC dc = GetDC(w);
  RECT all;
  GetClientRect(w, &all);
  FillRect(dc, &all, FromGdiObject<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  ReleaseDC(w, dc);
}

// What the screen shows of the client area (the widget rendered now).
QImage Shown(HWND w) {
  // One fixed pixel format lets two of these images be compared as a whole.
  QImage image = WidgetOf(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  RECT c;
  GetClientRect(w, &c);
  // The client rectangle starts at 0,0, so right and bottom are its width and height. The origin
  // skips whatever lies above or left of the client area.
  return image.copy(QRect(ClientOriginOf(w), QSize(c.right, c.bottom)));
}

TEST_F(PaintTest, BeginPaintErasesOnlyTheUpdateRegionWithTheClassBrush) {
  HWND w = MakeTopLevel(100, 80);
  Pump();
  FillGrey(w);
  // Right and bottom are exclusive: columns 10 to 29 and rows 20 to 49 are erased, so (29,49)
  // turns white and (30,49) stays grey.
  RECT box{10, 20, 30, 50};
  PAINTSTRUCT ps{};
  // Takes over the paint so that the PAINTSTRUCT can be examined after the pump.
  hook = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return true;
  };
  InvalidateRect(w, &box, true);
  Pump();
  EXPECT_EQ(ps.rcPaint, box);
  const QImage& store = *BackingStoreOf(w);
  EXPECT_EQ(store.pixel(10, 20), qRgb(255, 255, 255));
  EXPECT_EQ(store.pixel(29, 49), qRgb(255, 255, 255));
  EXPECT_EQ(store.pixel(30, 49), Grey());
  EXPECT_EQ(store.pixel(9, 20), Grey());
  RECT left;
  EXPECT_FALSE(GetUpdateRect(w, &left, false));
}

TEST_F(PaintTest, InvalidateWithoutEraseKeepsThePixelsAndSendsNoEraseMessage) {
  HWND w = MakeTopLevel(100, 80);
  Pump();
  FillGrey(w);
  seen.clear();
  InvalidateRect(w, nullptr, false);
  Pump();
  EXPECT_EQ(MessagesSeen({WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT}));
  EXPECT_EQ(BackingStoreOf(w)->pixel(50, 40), Grey());
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhenSomethingIsInvalid) {
  HWND w = MakeTopLevel(100, 80);
  Pump();
  seen.clear();
  // The pump left nothing invalid, so this call must do nothing.
  UpdateWindow(w);
  EXPECT_TRUE(SeenOf({WM_PAINT}).empty());
  InvalidateRect(w, nullptr, true);
  UpdateWindow(w);
  // The erase message is recorded second because it is sent while WM_PAINT is being handled.
  EXPECT_EQ(MessagesSeen({WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND{}, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintTest, WithoutAClassBrushThePaintStructAsksTheProcedureToErase) {
  // No background brush is set, so nobody erases and fErase stays true for the painter to act on.
  WNDCLASS wc;
  wc.lpfnWndProc = &RecorderProc;
  wc.lpszClassName = "NoBrush";
  ASSERT_TRUE(RegisterClass(wc));
  ASSERT_FALSE(IsNull(CreateWindow("NoBrush", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, HWND{}, HMENU{}, 0, nullptr)));
  PAINTSTRUCT ps{};
  hook = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return true;
  };
  Pump();
  EXPECT_TRUE(ps.fErase);
  EXPECT_EQ(ps.rcPaint, (RECT{0, 0, 40, 40}));
}

TEST_F(PaintTest, ValidateRectRemovesFromTheUpdateRegion) {
  HWND w = MakeTopLevel(100, 80);
  Pump();
  InvalidateRect(w, nullptr, false);
  // Takes the upper 40 of 80 rows out of the update region, leaving rows 40 to 79.
  RECT top{0, 0, 100, 40};
  ValidateRect(w, &top);
  RECT pending;
  ASSERT_TRUE(GetUpdateRect(w, &pending, false));
  EXPECT_EQ(pending, (RECT{0, 40, 100, 80}));
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, &pending, false));
}

TEST_F(PaintTest, InvertedMarkThroughGetDcShowsAtOnceAndDrawnAgainLeavesThePixels) {
  HWND w = MakeTopLevel(100, 80);
  Pump();
  FillGrey(w);
  Pump();
  QImage before = Shown(w);
  seen.clear();
  auto drawMark = [w] {
    HDC dc = GetDC(w);
    // R2_NOT inverts what is already there, so the same outline drawn twice restores the pixels.
    // The null brush keeps the inside out of it.
    SetROP2(dc, R2_NOT);
    SelectObject(dc, FromGdiObject<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Rectangle(dc, 20, 10, 60, 40);
    ReleaseDC(w, dc);
  };
  drawMark();
  QImage marked = Shown(w);
  EXPECT_NE(marked, before);
  EXPECT_EQ(marked.pixel(20, 10), qRgb(127, 127, 127));  // NOT of grey 128
  EXPECT_EQ(marked.pixel(30, 20), Grey());               // inside the frame: untouched
  drawMark();
  EXPECT_EQ(Shown(w), before);
  EXPECT_TRUE(SeenOf({WM_PAINT}).empty());
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HWND w = MakeTopLevel(60, 50);
  Pump();
  QImage& store = *BackingStoreOf(w);
  for (int y = 0; y < 50; ++y) {
    // Each pixel stores its own row in red and column in green, so after a scroll it tells where
    // it came from.
    for (int x = 0; x < 60; ++x) store.setPixel(x, y, qRgb(y, x, 0));
  }
  // Row 10 moves to row 0 and row 49 to row 39. Rows 40 to 49 have no source and become invalid.
  ScrollWindow(w, 0, -10, nullptr, nullptr);
  EXPECT_EQ(store.pixel(7, 0), qRgb(10, 7, 0));
  EXPECT_EQ(store.pixel(7, 39), qRgb(49, 7, 0));
  RECT strip;
  ASSERT_TRUE(GetUpdateRect(w, &strip, false));
  EXPECT_EQ(strip, (RECT{0, 40, 60, 50}));
  // Drops the first strip, so the next update rectangle comes from the second scroll alone.
  ValidateRect(w, nullptr);
  ScrollWindow(w, 5, 0, nullptr, nullptr);
  // Column 5 came from column 0, and row 3 was row 13 before the first scroll.
  EXPECT_EQ(store.pixel(5, 3), qRgb(13, 0, 0));
  ASSERT_TRUE(GetUpdateRect(w, &strip, false));
  EXPECT_EQ(strip, (RECT{0, 0, 5, 50}));
}

TEST_F(PaintTest, PendingUpdateMovesWithScrolledPixels) {
  HWND w = MakeTopLevel(60, 50);
  Pump();
  RECT box{10, 20, 20, 30};
  InvalidateRect(w, &box, false);
  ScrollWindow(w, 0, -10, nullptr, nullptr);
  RECT pending;
  ASSERT_TRUE(GetUpdateRect(w, &pending, false));
  // The box moves up to rows 10 to 19 and the strip covers rows 40 to 49; GetUpdateRect returns
  // the one rectangle that bounds both.
  EXPECT_EQ(pending, (RECT{0, 10, 60, 50}));  // the moved box and the new strip
}

TEST_F(PaintTest, BorderIsABlackFrameOutsideTheClientArea) {
  HWND parent = MakeTopLevel(100, 80);
  HWND child = MakeChild(parent, 10, 10, 50, 40, 7, WS_BORDER);
  Pump();
  RECT client, window, parentWindow;
  GetClientRect(child, &client);
  // The border takes one pixel on each side, so 50 by 40 leaves 48 by 38.
  EXPECT_EQ(client, (RECT{0, 0, 48, 38}));
  GetWindowRect(child, &window);
  GetWindowRect(parent, &parentWindow);
  EXPECT_EQ(window.right - window.left, 50);
  EXPECT_EQ(window.left - parentWindow.left, 10);
  POINT origin{0, 0};
  ClientToScreen(child, &origin);
  EXPECT_EQ(origin.x, window.left + 1);
  QImage shown = Shown(parent);
  // The child covers (10,10) to (59,49) in the parent. Both corners are border, (11,11) is its
  // first client pixel, and (60,50) is parent again.
  EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(59, 49), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(11, 11), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(60, 50), qRgb(255, 255, 255));
}

TEST_F(PaintTest, SavedImageShowsChildren) {
  HWND parent = MakeTopLevel(100, 80);
  MakeChild(parent, 10, 10, 50, 40, 7, WS_BORDER);
  Pump();
  const char* tmp = std::getenv("TESSALY_TEST_TMP");
  std::string root = tmp != nullptr ? tmp : "/tmp";
  std::filesystem::create_directories(root);
  // A folder of its own: another run of this test may save at the same time.
  std::string pattern = root + "/snapshot-XXXXXX";
  // mkdtemp writes the real name over the X's in place, so pattern holds the folder's path from
  // here on.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  std::string path = pattern + "/window.png";
  ASSERT_TRUE(SaveWindowImage(parent, path));
  QImage saved(QString::fromStdString(path));
  std::error_code ignored;
  // Removed before the checks, so a failing one leaves no folder behind. The image is already
  // loaded, and the error code form does not throw.
  std::filesystem::remove_all(pattern, ignored);
  ASSERT_EQ(saved.size(), QSize(100, 80));
  // Column 10 is the child's left border, so black here proves the child was drawn into the file.
  EXPECT_EQ(saved.pixel(10, 30), qRgb(0, 0, 0));
  EXPECT_FALSE(SaveWindowImage(HWND{}, path));
}

}  // namespace
}  // namespace tessaly::test
