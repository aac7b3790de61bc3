// A white 32-bit image with a surface context over it, for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc_qt.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {

// A 1-bit page (rows of `stride` bytes, 1 = white) shown as the form view
// shows it: an anisotropic mapping of `zoomScale` page pixels per 100 client
// pixels on a client area of `clientWidth` x `clientHeight`, its viewport
// `viewportScale` times larger, and the page in bands of at most 16 KB, each
// a bitmap copied with BitBlt to its page position.
inline void ShowPageInBands(HDC dc, const uint8_t* bits, int32_t stride, int32_t width, int32_t height,
                            int zoomScale, int clientWidth, int clientHeight, int viewportScale = 1) {
  SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportExt(dc, clientWidth * viewportScale, clientHeight * viewportScale);
  SetWindowExt(dc, clientWidth * zoomScale / 100, clientHeight * zoomScale / 100);
  HDC memory = CreateCompatibleDC(dc);
  const int32_t band = 16384 / stride;
  for (int32_t y = 0; y < height; y += band) {
    const int32_t rows = std::min(band, height - y);
    HBITMAP bitmap = CreateBitmap(stride * 8, rows, 1, 1, bits + static_cast<size_t>(y) * stride);
    HBITMAP old = SelectObject(memory, bitmap);
    BitBlt(dc, 0, y, width, rows, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  RestoreDC(dc, -1);
}

class SurfaceTest : public testing::Test {
protected:
  void SetUp() override {
    EnsureQtApp();
    ResetGdiState();
    image_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
    image_.fill(0xFFFFFFFFu);
    dc_ = CreateSurfaceDC(&image_, QPoint(0, 0), QRegion(image_.rect()), [this](const QRect& r) { drawn_ |= r; });
    ASSERT_FALSE(IsNull(dc_));
  }
  void TearDown() override {
    DeleteSurfaceDC(dc_);
    ResetGdiState();
  }
  // The pixel as 0x00RRGGBB.
  uint32_t At(int x, int y) const { return image_.pixel(x, y) & 0xFFFFFF; }
  bool Ink(int x, int y) const { return At(x, y) != 0xFFFFFF; }
  int CountNot(uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) n += At(x, y) != colour;
    return n;
  }

  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  QImage image_;
  HDC dc_{};
  QRect drawn_;
};

}  // namespace tessaly::test
