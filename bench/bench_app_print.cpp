// Printing the 300 dpi letter-size sample form (2550 x 3300, 1 bit) with the
// program's printing code, in process and headless: the page with 100 text
// fields into a PDF at 300 dpi (the whole job: STARTDOC to the file renamed
// into place), the form only into a PDF with the file's size beside the same
// page as a CCITT G4 TIFF turned into PDF by libtiff's tiff2pdf, and Qt's
// QPdfWriter used the plain way (drawImage of the page as ARGB32) beside it;
// and the page on the raster device at 600 dpi, in 512-row bands (the
// device's default) and as one whole page, written as PBM and as PNG.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tiffio.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "output/gui/print_job.h"
#include "output/gui/print_page.h"
#include "output/print_settings.h"
#include "platform/base/global_memory.h"
#include "platform/base/profile.h"
#include "platform/control/controls.h"
#include "platform/gdi/device_context.h"
#include "platform/print/device_mode.h"
#include "platform/print/print_devices.h"
#include "platform/window/application.h"
#include "resources/program_resources.h"
#include "resources/samples/document_page.h"
#include "resources/samples/mono_page.h"
#include "view/gui/field_text.h"

namespace {

using namespace tessaly;
using Clock = std::chrono::steady_clock;

std::string g_scratch;
MonoPage g_page;


int64_t FileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? -1 : int64_t(size);
}

HGLOBAL TextBlock(const std::string& text) {
  const HGLOBAL block = GlobalAlloc(GHND, uint32_t(text.size() + 1));
  std::memcpy(GlobalLock(block), text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

// The sample page and 100 fields in ten columns down the page, each fitted
// to its text as typing would.
void MakeDocument() {
  g_page = MakeSampleForm(300);
  InstallPageInDocument(g_page, 300);
  ResetDocument();
  const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  for (int i = 0; i < 100; ++i) {
    FieldRecord record;
    InitNewFieldTemplate(record);
    record.kind = kFieldKindText;
    const std::string text = "Field " + std::to_string(i + 1) + " text";
    record.dataHandle = TextBlock(text);
    record.textLength = int16_t(text.size());
    record.font = LOGFONT{};
    record.font.lfHeight = 38;
    record.font.lfWeight = 400;
    std::strncpy(record.font.lfFaceName.data(), "Arial", record.font.lfFaceName.size() - 1);
    record.rect = RECT{int16_t(100 + (i % 4) * 600), int16_t(300 + (i / 4) * 110), 0, 0};
    FitFieldToText(ic, record);
    AddField(record);
  }
  DeleteDC(ic);
}

void SetUp() {
  static int argc = 1;
  static char name[] = "bench_app_print";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char folder[] = "/tmp/tessaly-bench-print-XXXXXX";
  g_scratch = mkdtemp(folder);
  setenv("TESSALY_WIN_INI", (g_scratch + "/win.ini").c_str(), 1);
  setenv("CUPS_SERVER", (g_scratch + "/no-cups.sock").c_str(), 1);
  std::ofstream(g_scratch + "/win.ini") << "[Tessaly]\nShowLogo=0\n";
  StartWindowSystem(argc, argv);
  RegisterProgramResources();
  RegisterControlClasses();
  InstallPrintDevices();
  MakeDocument();
}

std::vector<uint8_t> Record(int dpi, int bandHeight, int16_t format) {
  DeviceMode mode;
  mode.xResolution = mode.yResolution = int16_t(dpi);
  mode.bandHeight = int16_t(bandHeight);
  mode.rasterFormat = format;
  std::vector<uint8_t> record(kDeviceModeSize);
  WriteDeviceMode(mode, record);
  return record;
}

// One whole job on a device; false (and the benchmark stopped) when it failed.
bool PrintJobOn(benchmark::State& state, const char* driver, const char* device, const std::string& port,
                const std::vector<uint8_t>& record, PrintMode mode) {
  const HDC dc = CreateDC(driver, device, port.c_str(), record.data());
  if (IsNull(dc) || !BeginPrintJob(dc)) {
    state.SkipWithError("no device context or job");
    return false;
  }
  Process().referenceDpi = int16_t(GetDeviceCaps(dc, LOGPIXELSX));
  if (PrintPage(dc, mode) != PrintOutcome::Printed) {
    state.SkipWithError("the job failed");
    return false;
  }
  return true;
}

void BM_PdfPageWith100Fields(benchmark::State& state) {
  const std::string pdf = g_scratch + "/fields.pdf";
  const std::vector<uint8_t> record = Record(300, 0, kRasterPng);
  for (auto _ : state)
    if (!PrintJobOn(state, kPdfDriver, kPdfDevice, pdf, record, PrintMode::FormAndText)) break;
  state.counters["pdf_bytes"] = double(FileSize(pdf));
}

// The page as a one-strip CCITT G4 TIFF at 300 dpi, for tiff2pdf.
bool WriteG4Tiff(const std::string& path) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(g_page.width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(g_page.height));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(g_page.height));
  TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 300.0);
  TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 300.0);
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  std::vector<uint8_t> row(size_t((g_page.width + 7) / 8));
  bool ok = true;
  for (int y = 0; y < g_page.height && ok; ++y) {
    // Ours: 1 = white; MINISWHITE: 1 = black.
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(~g_page.bits[size_t(y) * size_t(g_page.stride) + i]);
    ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) >= 0;
  }
  TIFFClose(tiff);
  return ok;
}

void BM_PdfFormOnly(benchmark::State& state) {
  const std::string pdf = g_scratch + "/form.pdf";
  const std::vector<uint8_t> record = Record(300, 0, kRasterPng);
  for (auto _ : state)
    if (!PrintJobOn(state, kPdfDriver, kPdfDevice, pdf, record, PrintMode::FormOnly)) break;
  const std::string tiff = g_scratch + "/form.tif", peer = g_scratch + "/tiff2pdf.pdf";
  const bool made = WriteG4Tiff(tiff) &&
                    std::system(("tiff2pdf -o '" + peer + "' '" + tiff + "' > /dev/null 2>&1").c_str()) == 0;
  const double ours = double(FileSize(pdf)), theirs = made ? double(FileSize(peer)) : 0;
  state.counters["pdf_bytes"] = ours;
  state.counters["tiff2pdf_g4_bytes"] = theirs;
  state.counters["size_ratio"] = theirs > 0 ? ours / theirs : 0;
}

// Qt's own way: the page as an ARGB32 image drawn on a QPdfWriter page.
void BM_QPdfWriterDrawImage(benchmark::State& state) {
  QImage mono(g_page.bits.data(), g_page.width, g_page.height, g_page.stride, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  const QImage argb = mono.convertToFormat(QImage::Format_ARGB32);
  const QString path = QString::fromStdString(g_scratch + "/qpdfwriter.pdf");
  for (auto _ : state) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.drawImage(QPoint(0, 0), argb);
    painter.end();
  }
  state.counters["pdf_bytes"] = double(FileSize(path.toStdString()));
}

void BM_Raster600(benchmark::State& state) {
  const int bandHeight = int(state.range(0));
  const bool png = state.range(1) != 0;
  const std::string path = g_scratch + (png ? "/page.png" : "/page.pbm");
  const std::vector<uint8_t> record = Record(600, bandHeight, png ? kRasterPng : kRasterPbm);
  for (auto _ : state)
    if (!PrintJobOn(state, kRasterDriver, kRasterDevice, path, record, PrintMode::FormAndText)) break;
  state.counters["file_bytes"] = double(FileSize(path));
}

BENCHMARK(BM_PdfPageWith100Fields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfFormOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriterDrawImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raster600)
    ->ArgNames({"band_rows", "png"})
    ->Args({512, 0})
    ->Args({0, 0})
    ->Args({512, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SetUp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_scratch);
  StopWindowSystem();
  return 0;
}
