// The print devices' own work on the 300 dpi letter sample form:
// - the fax page: the form stretched onto the fax device (2550 -> 1728
//   pixels across, BLACKONWHITE keeps the ink), the device's scaling of rows
//   to 196 dpi, Group 4 encoding and writing the TIFF; beside it the same
//   encoding after Qt's fast scaling (QImage::scaled) as the peer, with the
//   share of the page's ink-holding 4 x 4 blocks that still show ink on the
//   fax (ink_blocks_kept);
// - the raster device at 600 dpi: the form doubled band by band (512 rows)
//   and the page written as PBM and as PNG.
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/gdi_bench_support.h"
#include "platform/base/profile.h"
#include "platform/print/device_mode.h"
#include "platform/print/fax_page.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_escapes.h"

namespace {

using namespace tessaly;
using namespace tessaly::bench;

std::string Scratch() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/tessaly-bench-print-XXXXXX";
    mkdtemp(pattern.data());
    setenv("TESSALY_WIN_INI", (pattern + "/win.ini").c_str(), 1);
    ResetProfile();
    WriteProfileString("Tessaly", "FaxOutbox", (pattern + "/outbox").c_str());
    InstallPrintDevices();
    return pattern + "/";
  }();
  return folder;
}

void ClearOutbox() {
  std::error_code ignored;
  std::filesystem::remove_all(Scratch() + "outbox", ignored);
}

// The form blitted onto a device page of width x height, scaled to fill the width.
void DrawForm(HDC dc, int width, int top, int bottom) {
  const MonoPage& page = SamplePage();
  const int height = page.height * width / page.width;
  HDC mem = CreateCompatibleDC(dc);
  const int band = 49152 / page.stride;
  for (int y = 0; y < page.height; y += band) {
    const int rows = std::min(band, page.height - y);
    const int dy0 = y * height / page.height, dy1 = (y + rows) * height / page.height;
    if (dy1 <= top || dy0 >= bottom) continue;
    HBITMAP b = CreateBitmap(page.stride * 8, rows, 1, 1, page.bits.data() + static_cast<size_t>(y) * page.stride);
    HBITMAP old = SelectObject(mem, b);
    StretchBlt(dc, 0, dy0, width, dy1 - dy0, mem, 0, 0, page.width, rows, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(b);
  }
  DeleteDC(mem);
}

// Share of the page's ink-holding 4 x 4 blocks whose place on the fax
// (rows 1 = ink, `stride` bytes apart) shows ink.
double InkBlocksKept(const std::vector<uint8_t>& fax, int stride, int width, int height) {
  const MonoPage& page = SamplePage();
  long withInk = 0, kept = 0;
  auto faxInk = [&](int x, int y) { return (fax[static_cast<size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1; };
  for (int by = 0; by + 4 <= page.height; by += 4) {
    for (int bx = 0; bx + 4 <= page.width; bx += 4) {
      bool ink = false;
      for (int y = by; y < by + 4 && !ink; ++y)
        for (int x = bx; x < bx + 4 && !ink; ++x) ink = page.isInk(x, y);
      if (!ink) continue;
      ++withInk;
      // Its place, one fax pixel wider each way (rounding of two scalings).
      const int x0 = std::max(0, bx * width / page.width - 1);
      const int x1 = std::min(width, ((bx + 4) * width + page.width - 1) / page.width + 1);
      const int y0 = std::max(0, by * height / page.height - 1);
      const int y1 = std::min(height, ((by + 4) * height + page.height - 1) / page.height + 1);
      bool shown = false;
      for (int y = y0; y < y1 && !shown; ++y)
        for (int x = x0; x < x1 && !shown; ++x) shown = faxInk(x, y);
      kept += shown;
    }
  }
  return withInk ? 100.0 * kept / withInk : 0;
}

// The first page of the one TIFF in the outbox as rows, 1 = ink.
std::vector<uint8_t> OutboxPage(int& stride, int& height) {
  std::vector<uint8_t> rows;
  for (const auto& e : std::filesystem::directory_iterator(Scratch() + "outbox")) {
    TIFF* tiff = TIFFOpen(e.path().c_str(), "r");
    if (!tiff) continue;
    uint32_t h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    stride = static_cast<int>(TIFFScanlineSize(tiff));
    height = static_cast<int>(h);
    rows.resize(static_cast<size_t>(stride) * h);
    for (uint32_t y = 0; y < h; ++y) TIFFReadScanline(tiff, rows.data() + static_cast<size_t>(y) * stride, y);
    TIFFClose(tiff);
  }
  return rows;
}

void BM_FaxPageThroughTheDevice(benchmark::State& state) {
  Scratch();
  for (auto _ : state) {
    HDC dc = CreateDC(kFaxDriver, kFaxDevice, kFaxPort, nullptr);
    Escape(dc, STARTDOC, 7, "Tessaly", nullptr);
    DrawForm(dc, kFaxWidth, 0, 1 << 15);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    if (Escape(dc, ENDDOC, 0, nullptr, nullptr) <= 0) state.SkipWithError("fax not written");
    DeleteDC(dc);
    state.PauseTiming();
    int stride = 0, height = 0;
    const std::vector<uint8_t> fax = OutboxPage(stride, height);
    // The form fills the fax's width; its rows end a little above the paper's end.
    const int formRows = SamplePage().height * kFaxWidth / SamplePage().width * kFaxYDpi / kFaxXDpi;
    if (height >= formRows) state.counters["ink_blocks_kept"] = InkBlocksKept(fax, stride, kFaxWidth, formRows);
    ClearOutbox();
    state.ResumeTiming();
  }
  ResetGdiState();
}

// The device's part alone: rows to 196 dpi, Group 4, the file.
void BM_FaxRowsEncodeWrite(benchmark::State& state) {
  const std::string file = Scratch() + "rows.tif";
  const MonoPage& page = SamplePage();
  // The page as the fax device has it: 1728 across at 204 dpi (nearest pixels).
  const int height = page.height * kFaxWidth / page.width;
  const int stride = (kFaxWidth + 15) / 16 * 2;
  std::vector<uint8_t> drawn(static_cast<size_t>(stride) * height, 0xFF);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kFaxWidth; ++x)
      if (page.isInk(x * page.width / kFaxWidth, y * page.height / height)) drawn[y * stride + x / 8] &= ~(0x80 >> (x % 8));
  for (auto _ : state) {
    TIFF* tiff = TIFFOpen(file.c_str(), "w");
    const FaxPage fax = ScaleToFaxRows(drawn.data(), kFaxWidth, height, stride, kFaxXDpi);
    WriteFaxPage(tiff, fax, 0);
    TIFFClose(tiff);
  }
}

void BM_FaxPeerQtScaledEncodeWrite(benchmark::State& state) {
  const std::string file = Scratch() + "peer.tif";
  const MonoPage& page = SamplePage();
  QImage mono(page.width, page.height, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < page.height; ++y) std::memcpy(mono.scanLine(y), page.bits.data() + y * page.stride, (page.width + 7) / 8);
  const int height = page.height * kFaxWidth / page.width * kFaxYDpi / kFaxXDpi;
  FaxPage fax;
  for (auto _ : state) {
    const QImage scaled = mono.scaled(kFaxWidth, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    fax.width = kFaxWidth;
    fax.height = height;
    fax.stride = (kFaxWidth + 7) / 8;
    fax.rows.resize(static_cast<size_t>(fax.stride) * height);
    for (int y = 0; y < height; ++y) {
      const uchar* from = scaled.constScanLine(y);
      for (int i = 0; i < fax.stride; ++i) fax.rows[y * fax.stride + i] = static_cast<uint8_t>(~from[i]);
    }
    TIFF* tiff = TIFFOpen(file.c_str(), "w");
    WriteFaxPage(tiff, fax, 0);
    TIFFClose(tiff);
  }
  state.counters["ink_blocks_kept"] = InkBlocksKept(fax.rows, fax.stride, fax.width, fax.height);
}

void BM_RasterDevice600(benchmark::State& state) {
  const bool png = state.range(0) == 1;
  const std::string file = Scratch() + (png ? "page.png" : "page.pbm");
  DeviceMode m;
  m.xResolution = m.yResolution = 600;
  m.bandHeight = 512;
  std::vector<uint8_t> record(kDeviceModeSize);
  WriteDeviceMode(m, record);
  for (auto _ : state) {
    HDC dc = CreateDC(kRasterDriver, kRasterDevice, file.c_str(), record.data());
    Escape(dc, STARTDOC, 7, "Tessaly", nullptr);
    for (;;) {
      RECT band;
      if (Escape(dc, NEXTBAND, 0, nullptr, &band) <= 0 || band.bottom <= band.top) break;
      DrawForm(dc, GetDeviceCaps(dc, HORZRES), band.top, band.bottom);
    }
    if (Escape(dc, ENDDOC, 0, nullptr, nullptr) <= 0) state.SkipWithError("page not written");
    DeleteDC(dc);
  }
  ResetGdiState();
}

BENCHMARK(BM_FaxPageThroughTheDevice)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FaxRowsEncodeWrite)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FaxPeerQtScaledEncodeWrite)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RasterDevice600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(Scratch(), ignored);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return tessaly::bench::RunWithApp(argc, argv, Run); }
