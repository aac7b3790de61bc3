// Showing the 300 dpi letter-size sample form (2550 x 3300, 1 bit) shrunk in
// the window's 32-bit pixels: our path (the form view's band painting through
// BitBlt under the anisotropic mapping, BLACKONWHITE), the bare kernel, and
// Qt's own path (QPainter::drawImage of a Format_Mono image with smoothing)
// in the same run. Every run counts the 4 x 4 page blocks holding ink whose
// view pixels are still visibly dark (luminance below half): ink_blocks_kept.
// Also a 1:1 copy of a window-sized band of the page.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <vector>

#include "bench/gdi_bench_support.h"
#include "platform/base/mono_stretch.h"
#include "platform/base/raster_mapping.h"

namespace {

using namespace tessaly;
using namespace tessaly::bench;

// The view size that shows the whole page width at this scale.
int ViewWidth(int zoom) { return SamplePage().width * 100 / zoom; }
int ViewHeight(int zoom) { return SamplePage().height * 100 / zoom; }

bool Dark(QRgb p) { return qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11 < 128 * 100; }

// Share of ink-holding 4 x 4 blocks with a dark pixel where the view shows them.
double InkBlocksKept(const QImage& view, int zoom) {
  const MonoPage& page = SamplePage();
  AxisMapping mx{0, view.width() * zoom / 100, 0, view.width()};
  AxisMapping my{0, view.height() * zoom / 100, 0, view.height()};
  long withInk = 0, kept = 0;
  for (int by = 0; by + 4 <= page.height; by += 4) {
    for (int bx = 0; bx + 4 <= page.width; bx += 4) {
      bool ink = false;
      for (int y = by; y < by + 4 && !ink; ++y)
        for (int x = bx; x < bx + 4 && !ink; ++x) ink = page.isInk(x, y);
      if (!ink) continue;
      ++withInk;
      bool dark = false;
      for (int y = my.toDevice(by); y < my.coverEnd(by, by + 4) && !dark; ++y)
        for (int x = mx.toDevice(bx); x < mx.coverEnd(bx, bx + 4) && !dark; ++x)
          if (x < view.width() && y < view.height()) dark = Dark(view.pixel(x, y));
      kept += dark;
    }
  }
  return withInk ? 100.0 * kept / withInk : 0;
}

void BM_OursBandsShrink(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  QImage view(ViewWidth(zoom), ViewHeight(zoom), QImage::Format_RGB32);
  view.fill(0xFFFFFFFFu);
  HDC dc = CreateSurfaceDC(&view, QPoint(0, 0), QRegion(view.rect()), {});
  SetViewMapping(dc, zoom, view.width(), view.height());
  for (auto _ : state) {
    PaintPageBands(dc, SamplePage(), 0, SamplePage().height);
    benchmark::DoNotOptimize(view.constBits());
  }
  state.counters["ink_blocks_kept_pct"] = InkBlocksKept(view, zoom);
  state.counters["view_pixels"] = static_cast<double>(view.width()) * view.height();
  DeleteSurfaceDC(dc);
  ResetGdiState();
}

void BM_OursKernelShrink(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  const MonoPage& page = SamplePage();
  const int w = ViewWidth(zoom), h = ViewHeight(zoom);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  const SourceSpans cols = LinearSpans(0, page.width, w), rows = LinearSpans(0, page.height, h);
  const MonoImageView src{page.bits.data(), page.width, page.height, page.stride};
  for (auto _ : state) {
    StretchMonoToRgb32(src, cols, rows, out.data(), w, 0xFF000000u, 0xFFFFFFFFu, StretchCombine::kAndBlack);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_QtDrawImageSmooth(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  const MonoPage& page = SamplePage();
  QImage mono(page.bits.data(), page.width, page.height, page.stride, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});  // bit 0 ink, bit 1 paper
  QImage view(ViewWidth(zoom), ViewHeight(zoom), QImage::Format_RGB32);
  for (auto _ : state) {
    view.fill(0xFFFFFFFFu);
    QPainter p(&view);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(view.rect(), mono);
    p.end();
    benchmark::DoNotOptimize(view.constBits());
  }
  state.counters["ink_blocks_kept_pct"] = InkBlocksKept(view, zoom);
}

// 1:1: a 1024 x 768 window scrolled into the middle of the page.
void BM_OursBandsActualSize(benchmark::State& state) {
  QImage view(1024, 768, QImage::Format_RGB32);
  view.fill(0xFFFFFFFFu);
  HDC dc = CreateSurfaceDC(&view, QPoint(0, 0), QRegion(view.rect()), {});
  const int scrollX = 700, scrollY = 1200;
  SetViewMapping(dc, 100, view.width(), view.height(), scrollX, scrollY);
  for (auto _ : state) {
    PaintPageBands(dc, SamplePage(), scrollY, scrollY + view.height());
    benchmark::DoNotOptimize(view.constBits());
  }
  DeleteSurfaceDC(dc);
  ResetGdiState();
}

// 25 %, 50 %, and fit-width scales of 1024-, 800- and 1280-pixel views.
#define SCALES ->Arg(400)->Arg(200)->Arg(254)->Arg(318)->Arg(202)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest)
BENCHMARK(BM_OursBandsShrink) SCALES;
BENCHMARK(BM_OursKernelShrink) SCALES;
BENCHMARK(BM_QtDrawImageSmooth) SCALES;
BENCHMARK(BM_OursBandsActualSize)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return tessaly::bench::RunWithApp(argc, argv, Run); }
