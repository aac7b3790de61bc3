// A white 32-bit image with a surface context over it, for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc_qt.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {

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
