// Surface contexts with a device scale (a window's backing store at a device
// pixel ratio of 2): what the program draws in device pixels lands on the
// target's own pixels, a mapped page at the target's resolution.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/mono_rows.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/text.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace tessaly::test {
namespace {

constexpr int kScale = 2;

// A white image with a context of scale `scale` over all of it.
struct Surface {
  QImage image;
  HDC dc{};
  Surface(int width, int height, int scale) : image(width, height, QImage::Format_RGB32) {
    image.fill(0xFFFFFFFFu);
    dc = CreateSurfaceDC(&image, QPoint(0, 0), QRegion(image.rect()), {}, scale);
  }
  ~Surface() { DeleteSurfaceDC(dc); }
  bool Ink(int x, int y) const { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }
  QRect InkBounds() const {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Ink(x, y)) box |= QRect(x, y, 1, 1);
    return box;
  }
};

// A page of 1-pixel ink: stripes in the left half (every other column),
// single lines and dots elsewhere.
struct Page {
  int32_t width = 601, height = 451, stride = MonoStride(601);
  std::vector<uint8_t> bits = std::vector<uint8_t>(static_cast<size_t>(stride) * height, 0xFF);
  Page() {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; x += 2) SetMonoBit(Row(y), x, false);
    for (int x = 0; x < width; ++x) SetMonoBit(Row(333), x, false);
    for (int y = 0; y < height; ++y) SetMonoBit(Row(y), 457, false);
    for (int i = 0; i < 20; ++i) SetMonoBit(Row(220 + i * 11), 250 + i * 17, false);
  }
  uint8_t* Row(int y) { return bits.data() + static_cast<size_t>(y) * stride; }
};

// The page as the form view paints it, its viewport `viewportScale` times larger.
void ShowPage(HDC dc, const Page& page, int zoomScale, int clientWidth, int clientHeight, int viewportScale) {
  ShowPageInBands(dc, page.bits.data(), page.stride, page.width, page.height, zoomScale, clientWidth, clientHeight,
                  viewportScale);
}

class DeviceScaleTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ResetGdiState();
  }
  void TearDown() override { ResetGdiState(); }
};

class ScaledPageTest : public DeviceScaleTest, public testing::WithParamInterface<int> {};

// The page at scale 2 is the page drawn for a target twice the size: the
// ink-keeping shrink runs for the target's pixels, not for device pixels
// then doubled.
TEST_P(ScaledPageTest, PageIsDrawnAtTheTargetsResolution) {
  const int zoomScale = GetParam();
  Page page;
  Surface scaled(640, 480, kScale);
  Surface targetSized(640, 480, 1);
  ShowPage(scaled.dc, page, zoomScale, 320, 240, 1);
  ShowPage(targetSized.dc, page, zoomScale, 320, 240, kScale);
  EXPECT_EQ(scaled.image, targetSized.image) << "zoom " << zoomScale;
  EXPECT_FALSE(scaled.InkBounds().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Zooms, ScaledPageTest, testing::Values(100, 133, 200, 300, 400));

// At 50% on a scale-2 target each target pixel shows one page pixel: the
// stripes are there, one column of ink and one of paper, where a page drawn
// at device size and doubled would be solid ink.
TEST_F(DeviceScaleTest, HalfSizeOnAScaleTwoTargetShowsEveryPagePixel) {
  Page page;
  Surface scaled(640, 480, kScale);
  ShowPage(scaled.dc, page, 200, 320, 240, 1);
  for (int y = 0; y < 200; y += 37)
    for (int x = 0; x < 200; ++x) EXPECT_EQ(scaled.Ink(x, y), x % 2 == 0) << x << "," << y;
  // Single lines and dots keep one target pixel each.
  for (int x = 0; x < 300; x += 7) EXPECT_TRUE(scaled.Ink(x, 333)) << x;
  EXPECT_FALSE(scaled.Ink(5, 332));
  EXPECT_TRUE(scaled.Ink(457, 20));
  EXPECT_TRUE(scaled.Ink(250, 220));
}

TEST_F(DeviceScaleTest, FillsAndClipsCoverTheScaledPixels) {
  Surface scaled(200, 100, kScale);
  RECT r{10, 5, 30, 15};
  FillRect(scaled.dc, &r, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(scaled.InkBounds(), QRect(20, 10, 40, 20));
  scaled.image.fill(0xFFFFFFFFu);
  IntersectClipRect(scaled.dc, 0, 0, 8, 8);
  RECT all{0, 0, 100, 50};
  FillRect(scaled.dc, &all, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(scaled.InkBounds(), QRect(0, 0, 16, 16));
}

// A pen of width 1 is one device pixel wide: `scale` target pixels. An
// exclusive-or drawing drawn twice still leaves the target as it was.
TEST_F(DeviceScaleTest, PensAreADevicePixelWideAndXorTwiceRestores) {
  Surface scaled(200, 120, kScale);
  SetROP2(scaled.dc, R2_NOT);
  SelectObject(scaled.dc, GetStockObject(NULL_BRUSH));
  Rectangle(scaled.dc, 10, 10, 50, 40);
  EXPECT_EQ(scaled.InkBounds(), QRect(20, 20, 80, 60));
  for (int x : {20, 21}) EXPECT_TRUE(scaled.Ink(x, 50)) << x;  // the left side, two pixels wide
  EXPECT_FALSE(scaled.Ink(22, 50));
  for (int y : {78, 79}) EXPECT_TRUE(scaled.Ink(60, y)) << y;  // the bottom side
  MoveTo(scaled.dc, 60, 5);
  LineTo(scaled.dc, 90, 50);
  Rectangle(scaled.dc, 10, 10, 50, 40);
  MoveTo(scaled.dc, 60, 5);
  LineTo(scaled.dc, 90, 50);
  EXPECT_TRUE(scaled.InkBounds().isEmpty());
}

// Text is drawn with the font at the target's size: twice the ink of the
// same text on a scale-1 target, with its own target-pixel detail.
TEST_F(DeviceScaleTest, TextIsDrawnAtTheTargetsSize) {
  LOGFONT logfont{};
  logfont.lfHeight = 16;
  std::strcpy(logfont.lfFaceName.data(), "Liberation Sans");
  HFONT font = CreateFontIndirect(&logfont);
  Surface scaled(400, 100, kScale);
  Surface plain(400, 100, 1);
  for (HDC dc : {scaled.dc, plain.dc}) {
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, 10, "Tessaly fills forms", 19);
  }
  const QRect big = scaled.InkBounds(), small = plain.InkBounds();
  ASSERT_FALSE(small.isEmpty());
  EXPECT_NEAR(big.width(), 2 * small.width(), 6);
  EXPECT_NEAR(big.height(), 2 * small.height(), 4);
  // Not the small text doubled: some 2 x 2 block of target pixels is mixed.
  int mixed = 0;
  for (int y = big.top() & ~1; y < big.bottom(); y += 2)
    for (int x = big.left() & ~1; x < big.right(); x += 2) {
      const QRgb p = scaled.image.pixel(x, y);
      mixed += p != scaled.image.pixel(x + 1, y) || p != scaled.image.pixel(x, y + 1);
    }
  EXPECT_GT(mixed, 10);
  DeleteObject(font);
}

}  // namespace
}  // namespace tessaly::test
