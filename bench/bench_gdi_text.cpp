// A full repaint of a window-sized form view (1024 x 768 at the fit-width
// scale of the 2550-pixel page) with 50 text fields, painted as the view
// paints: the page bands, then per field a font made from its LOGFONT, its
// metrics and extent, the character extra that spreads it over the field,
// TextOut in red, and the font deleted again. Also the 50 fields alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/gdi_bench_support.h"
#include "platform/base/logfont.h"
#include "platform/gdi/text.h"

namespace {

using namespace tessaly;
using namespace tessaly::bench;

struct Field {
  RECT rect;  // page pixels
  LOGFONT font;
  char text[32];
  int length;
};

// 50 fields in 10 rows of 5 over the visible part of the page, fonts 8 to 24
// points at 300 dpi (page pixels), three faces.
std::vector<Field> Fields() {
  const char* faces[] = {"Arial", "Times New Roman", "Courier New"};
  std::vector<Field> fields;
  for (int i = 0; i < 50; ++i) {
    Field f{};
    const int row = i / 5, col = i % 5;
    const int points = 8 + (i % 5) * 4;
    f.font.lfHeight = static_cast<int16_t>(-points * 300 / 72);
    f.font.lfWeight = (i % 7 == 0) ? 700 : 400;
    SetFaceName(f.font, faces[i % 3]);
    f.length = std::snprintf(f.text, sizeof f.text, "Field %d entry %d", i, i * 37);
    f.rect.left = static_cast<int16_t>(100 + col * 480);
    f.rect.top = static_cast<int16_t>(150 + row * 190);
    f.rect.right = static_cast<int16_t>(f.rect.left + 440);
    f.rect.bottom = static_cast<int16_t>(f.rect.top - f.font.lfHeight * 12 / 10);
    fields.push_back(f);
  }
  return fields;
}

// One field as the view draws it.
void DrawField(HDC dc, const Field& f) {
  HFONT font = CreateFontIndirect(&f.font);
  HFONT old = SelectObject(dc, font);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int textWidth = LOWORD(GetTextExtent(dc, f.text, f.length));
  const int fieldWidth = f.rect.right - f.rect.left;
  const int extra = textWidth < fieldWidth ? (fieldWidth - textWidth) / f.length : (fieldWidth - textWidth) / f.length - 1;
  int oldExtra = SetTextCharacterExtra(dc, extra);
  COLORREF oldColour = SetTextColor(dc, RGB(255, 0, 0));
  TextOut(dc, f.rect.left + 1, f.rect.bottom - tm.tmHeight, f.text, f.length);
  SetTextColor(dc, oldColour);
  SetTextCharacterExtra(dc, oldExtra);
  SetBkMode(dc, oldMode);
  SelectObject(dc, old);
  DeleteObject(font);
}

constexpr int kClientW = 1024, kClientH = 768;
constexpr int kZoom = 2550 * 100 / kClientW;  // fit window width

void BM_RepaintViewWithFields(benchmark::State& state) {
  QImage view(kClientW, kClientH, QImage::Format_RGB32);
  HDC dc = CreateSurfaceDC(&view, QPoint(0, 0), QRegion(view.rect()), {});
  const std::vector<Field> fields = Fields();
  for (auto _ : state) {
    view.fill(0xFFFFFFFFu);  // the erase
    SaveDC(dc);
    SetViewMapping(dc, kZoom, kClientW, kClientH);
    PaintPageBands(dc, SamplePage(), 0, kClientH * kZoom / 100);
    for (const Field& f : fields) DrawField(dc, f);
    RestoreDC(dc, -1);
    benchmark::DoNotOptimize(view.constBits());
  }
  if (const char* path = std::getenv("TESSALY_BENCH_PNG")) view.save(path);
  DeleteSurfaceDC(dc);
  ResetGdiState();
}

void BM_FiftyFieldsOnly(benchmark::State& state) {
  QImage view(kClientW, kClientH, QImage::Format_RGB32);
  view.fill(0xFFFFFFFFu);
  HDC dc = CreateSurfaceDC(&view, QPoint(0, 0), QRegion(view.rect()), {});
  SetViewMapping(dc, kZoom, kClientW, kClientH);
  const std::vector<Field> fields = Fields();
  for (auto _ : state) {
    for (const Field& f : fields) DrawField(dc, f);
    benchmark::DoNotOptimize(view.constBits());
  }
  DeleteSurfaceDC(dc);
  ResetGdiState();
}

BENCHMARK(BM_RepaintViewWithFields)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FiftyFieldsOnly)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return tessaly::bench::RunWithApp(argc, argv, Run); }
