// Building the page overview's miniature of the 300 dpi letter-size sample
// form (2550 x 3300, MakeSampleForm(300)) for the standard 84 x 84 overview
// (client 82 x 82: 57 x 75 pixels, 44 page pixels each): ours keeps every
// block with ink (all its page rows and columns combined); beside it in the
// same run the same kernel on one page row of every 44 (what a row-sampling
// miniature reads) and Qt's own QImage::scaled of the page as a Format_Mono
// image. Counter ink_blocks_kept: the share of the miniature's blocks holding
// ink that the miniature shows as ink.
#include <benchmark/benchmark.h>

#include <vector>

#include "document/page_image.h"
#include "platform/base/mono_stretch.h"
#include "resources/samples/mono_page.h"
#include "view/page_overview.h"

#if TESSALY_HAVE_QT
#include <QImage>
#endif

namespace {

using namespace tessaly;

constexpr SIZE kOverviewClient{82, 82};

const MonoPage& SamplePage() {
  static const MonoPage page = MakeSampleForm(300);
  return page;
}

OverviewGeometry Geometry() {
  const MonoPage& page = SamplePage();
  return OverviewLayout(SIZE{int16_t(page.width), int16_t(page.height)}, kOverviewClient);
}

bool BlockHasInk(const MonoPage& page, const OverviewGeometry& g, int mx, int my) {
  for (int y = my * page.height / g.miniHeight; y < (my + 1) * page.height / g.miniHeight; ++y)
    for (int x = mx * page.width / g.miniWidth; x < (mx + 1) * page.width / g.miniWidth; ++x)
      if (page.isInk(x, y)) return true;
  return false;
}

// `shownInk(mx, my)`: whether the miniature shows that block as ink.
template <typename ShownInk>
double InkBlocksKept(ShownInk shownInk) {
  const MonoPage& page = SamplePage();
  const OverviewGeometry g = Geometry();
  int withInk = 0, kept = 0;
  for (int my = 0; my < g.miniHeight; ++my)
    for (int mx = 0; mx < g.miniWidth; ++mx) {
      if (!BlockHasInk(page, g, mx, my)) continue;
      ++withInk;
      kept += shownInk(mx, my);
    }
  return withInk ? 100.0 * kept / withInk : 0;
}

void BM_OursEveryBlock(benchmark::State& state) {
  const OverviewGeometry g = Geometry();
  std::vector<uint8_t> rows;
  for (auto _ : state) {
    rows = BuildMiniatureRows(SamplePage().view(), g);
    benchmark::DoNotOptimize(rows.data());
  }
  const int stride = MonochromeStride(g.miniWidth);
  state.counters["ink_blocks_kept"] = InkBlocksKept([&](int x, int y) {
    return !((rows[size_t(y) * size_t(stride) + size_t(x / 8)] >> (7 - x % 8)) & 1);
  });
}
BENCHMARK(BM_OursEveryBlock)->Unit(benchmark::kMicrosecond);

void BM_SampledRows(benchmark::State& state) {
  const OverviewGeometry g = Geometry();
  const MonoPage& page = SamplePage();
  const MonoImageView source{page.bits.data(), page.width, page.height, page.stride};
  const SourceSpans cols = LinearSpans(0, page.width, g.miniWidth);
  SourceSpans rows;
  for (int y = 0; y < g.miniHeight; ++y) {
    rows.begin.push_back(y * g.scale);
    rows.end.push_back(y * g.scale + 1);
  }
  std::vector<uint32_t> pixels(size_t(g.miniWidth) * size_t(g.miniHeight));
  for (auto _ : state) {
    StretchMonoToRgb32(source, cols, rows, pixels.data(), g.miniWidth, 0, 0xFFFFFF, StretchCombine::kAndBlack);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["ink_blocks_kept"] =
      InkBlocksKept([&](int x, int y) { return pixels[size_t(y) * size_t(g.miniWidth) + size_t(x)] == 0; });
}
BENCHMARK(BM_SampledRows)->Unit(benchmark::kMicrosecond);

#if TESSALY_HAVE_QT
// range(0): 0 Qt::FastTransformation (nearest pixel), 1 SmoothTransformation.
void BM_QtScaled(benchmark::State& state) {
  const OverviewGeometry g = Geometry();
  const MonoPage& page = SamplePage();
  const Qt::TransformationMode mode = state.range(0) ? Qt::SmoothTransformation : Qt::FastTransformation;
  QImage mono(page.bits.data(), page.width, page.height, page.stride, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  QImage small;
  for (auto _ : state) {
    small = mono.scaled(g.miniWidth, g.miniHeight, Qt::IgnoreAspectRatio, mode);
    benchmark::DoNotOptimize(small.constBits());
  }
  state.counters["ink_blocks_kept"] = InkBlocksKept([&](int x, int y) { return qGray(small.pixel(x, y)) < 128; });
}
BENCHMARK(BM_QtScaled)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
