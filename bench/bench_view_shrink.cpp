// The display shrink on the page set (bench/page_set.h): the page made the
// screen's 32-bit image at 25 % and 50 %, every 4 x 4 (2 x 2) block of the
// page holding ink a dark pixel (StretchMonoToRgb32, BLACKONWHITE, with the
// spans the form view's mapping gives at those scales: exactly 4 or 2 page
// pixels a view pixel), against Leptonica's 1-bit "any ink stays ink"
// reduction (pixReduceRankBinaryCascade, rank 1 at each 2x step), which does
// less: its result stays 1 bit a pixel. Ours and the peer run call by call
// (interleaved.h); limit_us is writing the view image once.
//   Shrink25/<page>, Shrink50/<page>
// Counters besides: ink_blocks_kept_pct (ours), pixels_unlike_peer (view
// pixels whose darkness differs from Leptonica's pixel, over the blocks both
// cover: 0 when both keep exactly the inked blocks).
#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "bench/page_set.h"
#include "platform/base/mono_stretch.h"

namespace tessaly {
namespace {

using bench::NamedPage;
using bench::PageSet;

constexpr uint32_t kInk = 0xFF000000u;    // the view's black
constexpr uint32_t kPaper = 0xFFFFFFFFu;  // and white

// View pixel d shows page pixels [d * factor, (d + 1) * factor), the last
// one cut at the page's edge: the form view's mapping at 100 / factor %.
SourceSpans ExactSpans(int32_t pagePixels, int32_t factor) {
  SourceSpans s;
  for (int32_t d = 0; d * factor < pagePixels; ++d) {
    s.begin.push_back(d * factor);
    s.end.push_back(std::min(pagePixels, (d + 1) * factor));
  }
  return s;
}

// The page as a Leptonica image: 1 is ink there, in 32-bit words whose most
// significant bit is the leftmost pixel.
PIX* ToLeptonica(const MonoPage& page) {
  PIX* pix = pixCreate(page.width, page.height, 1);
  const int32_t wpl = pixGetWpl(pix);
  l_uint32* data = pixGetData(pix);
  for (int32_t y = 0; y < page.height; ++y) {
    const uint8_t* row = page.bits.data() + size_t(y) * page.stride;
    for (int32_t w = 0; w < wpl; ++w) {
      uint32_t word = 0;
      for (int32_t b = 0; b < 4; ++b) {
        const int32_t at = w * 4 + b;
        word = (word << 8) | uint32_t(at < page.stride ? uint8_t(~row[at]) : 0);
      }
      data[size_t(y) * wpl + w] = word;
    }
  }
  return pix;
}

// Share of the page's factor x factor blocks holding ink whose view pixel is ink.
double InkBlocksKept(const MonoPage& page, const std::vector<uint32_t>& view, int32_t viewWidth, int32_t factor) {
  long withInk = 0, kept = 0;
  for (int32_t by = 0; by < page.height; by += factor) {
    for (int32_t bx = 0; bx < page.width; bx += factor) {
      bool ink = false;
      for (int32_t y = by; y < std::min(by + factor, page.height) && !ink; ++y)
        for (int32_t x = bx; x < std::min(bx + factor, page.width) && !ink; ++x) ink = page.isInk(x, y);
      if (!ink) continue;
      ++withInk;
      kept += view[size_t(by / factor) * size_t(viewWidth) + size_t(bx / factor)] == kInk;
    }
  }
  return withInk ? 100.0 * double(kept) / double(withInk) : 0;
}

// View pixels whose darkness differs from Leptonica's pixel (which covers
// whole blocks only).
long UnlikePeer(const std::vector<uint32_t>& view, int32_t viewWidth, PIX* reduced) {
  long unlike = 0;
  const int32_t w = pixGetWidth(reduced), h = pixGetHeight(reduced);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      l_uint32 ink = 0;
      pixGetPixel(reduced, x, y, &ink);
      unlike += (view[size_t(y) * size_t(viewWidth) + size_t(x)] == kInk) != (ink != 0);
    }
  }
  return unlike;
}

PIX* PeerReduce(PIX* pix, int32_t factor) {
  return factor == 4 ? pixReduceRankBinaryCascade(pix, 1, 1, 0, 0) : pixReduceRankBinaryCascade(pix, 1, 0, 0, 0);
}

void Shrink(benchmark::State& state, size_t index, int32_t factor) {
  const MonoPage& page = PageSet()[index].page;
  const SourceSpans cols = ExactSpans(page.width, factor), rows = ExactSpans(page.height, factor);
  const int32_t viewWidth = cols.count(), viewHeight = rows.count();
  std::vector<uint32_t> view(size_t(viewWidth) * size_t(viewHeight));
  const MonoImageView source{page.bits.data(), page.width, page.height, page.stride};
  PIX* pix = ToLeptonica(page);

  bench::Comparison c;
  c.ours = {[&] {
              StretchMonoToRgb32(source, cols, rows, view.data(), viewWidth, kInk, kPaper, StretchCombine::kAndBlack);
              benchmark::DoNotOptimize(view.data());
              return true;
            },
            nullptr, "stretch failed"};
  c.peer = {[&] {
              PIX* reduced = PeerReduce(pix, factor);
              benchmark::DoNotOptimize(reduced);
              const bool ok = reduced != nullptr;
              pixDestroy(&reduced);
              return ok;
            },
            nullptr, "Leptonica failed"};
  c.limit = {[&] {
               std::fill(view.begin(), view.end(), kPaper);
               benchmark::DoNotOptimize(view.data());
               return true;
             },
             nullptr, "fill failed"};
  bench::RunInterleaved(state, c);

  StretchMonoToRgb32(source, cols, rows, view.data(), viewWidth, kInk, kPaper, StretchCombine::kAndBlack);
  PIX* reduced = PeerReduce(pix, factor);
  state.counters["ink_blocks_kept_pct"] = InkBlocksKept(page, view, viewWidth, factor);
  state.counters["pixels_unlike_peer"] = double(UnlikePeer(view, viewWidth, reduced));
  state.counters["view_pixels"] = double(viewWidth) * viewHeight;
  pixDestroy(&reduced);
  pixDestroy(&pix);
}

void RegisterAll() {
  bench::RegisterOnPageSet("Shrink25", [](benchmark::State& state, size_t page) { Shrink(state, page, 4); });
  bench::RegisterOnPageSet("Shrink50", [](benchmark::State& state, size_t page) { Shrink(state, page, 2); });
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tessaly::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
