// Shared set-up of the drawing benchmarks: the Qt application they need,
// the sample page as a bitmap, and the form view's page painting.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc_qt.h"
#include "resources/samples/mono_page.h"

namespace tessaly::bench {

inline const MonoPage& SamplePage() {
  static const MonoPage page = MakeSampleForm(300);
  return page;
}

// The view's mapping: zoomScale page pixels per 100 view pixels.
inline void SetViewMapping(HDC dc, int zoomScale, int clientW, int clientH, int scrollX = 0, int scrollY = 0) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportOrg(dc, 0, 0);
  SetWindowOrg(dc, scrollX, scrollY);
  SetViewportExt(dc, clientW, clientH);
  SetWindowExt(dc, clientW * zoomScale / 100, clientH * zoomScale / 100);
}

// The page painted as the form view does it: bands of 16384 / stride rows,
// each a monochrome bitmap over the image rows, copied with BitBlt to its
// page position under the view mapping; rows [top, bottom) only.
inline void PaintPageBands(HDC dc, const MonoPage& page, int top, int bottom) {
  HDC mem = CreateCompatibleDC(dc);
  const int band = 16384 / page.stride;
  for (int y = std::max(top, 0); y < std::min<int>(bottom, page.height); y += band) {
    int rows = std::min(band, page.height - y);
    HBITMAP b = CreateBitmap(page.stride * 8, rows, 1, 1, page.bits.data() + static_cast<size_t>(y) * page.stride);
    HBITMAP old = SelectObject(mem, b);
    BitBlt(dc, 0, y, page.width, rows, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(b);
  }
  DeleteDC(mem);
}

// The fastest repetition: on a shared machine the least disturbed run.
inline double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

inline int RunWithApp(int argc, char** argv, int (*run)(int, char**)) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  char name[] = "tessaly-bench";
  char* qtArgv[] = {name, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  return run(argc, argv);
}

}  // namespace tessaly::bench
