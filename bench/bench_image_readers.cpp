// Reading a letter-size page at 300 dpi (2550 x 3300, the sample form) from
// files on disk, each reader against a peer reading the same file:
// TIFF PackBits in 64-row strips and uncompressed in 8-row strips against a
// libtiff TIFFReadEncodedStrip loop, BMP against Qt's own loader, PCX alone.
// Counters: bytes and allocations beyond the page image per load.
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_allocation_counter.h"
#include "document/form_document.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "document/pcx_writer.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/show_message.h"
#include "resources/samples/mono_page.h"

#ifdef TESSALY_HAVE_QT
#include <QImage>
#include <QString>
#endif

namespace tessaly {
namespace {

// Paths of the four sample files, written once by SampleFiles, and the size of the page's bits in
// memory. That size is the base both for bytes beyond the page and for throughput.
struct Files {
  std::string folder;
  std::string packBits64, none8, pcx, bmp;
  size_t pageBytes = 0;
};

// The rows go in one by one and libtiff gathers them into strips. The 3300-row page gives 52
// strips at 64 rows (the last holds 36) and 413 at 8 rows (the last holds 4). The tags have to be
// set before the first row, since they fix the layout.
bool WriteTiff(const std::string& path, const MonoPage& page, uint16_t compression, uint32_t rowsPerStrip) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(page.width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(page.height));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
  bool ok = true;
  // Stops at the first row that fails; the file is closed either way.
  for (int32_t y = 0; ok && y < page.height; ++y)
    ok = TIFFWriteScanline(tif, const_cast<uint8_t*>(page.bits.data()) + size_t(y) * page.stride, uint32_t(y), 0) == 1;
  TIFFClose(tif);
  return ok;
}

void WriteBmp(const std::string& path, const MonoPage& page) {
  // BMP rows are padded to four bytes: (2550 + 31) / 32 * 4 = 320. The pixels start after the
  // 14-byte file header, the 40-byte info header and two 4-byte palette entries, 62 in all.
  const uint32_t rowBytes = (uint32_t(page.width) + 31) / 32 * 4, pixelsAt = 62;
  std::vector<uint8_t> out(pixelsAt + size_t(rowBytes) * page.height);
  ByteWriter w(out);
  w.u8('B');
  w.u8('M');
  w.u32(uint32_t(out.size()));
  w.u32(0);
  w.u32(pixelsAt);
  w.u32(40);
  w.i32(page.width);
  // A positive height declares the rows bottom-up, which is why the loop below starts at the last
  // row.
  w.i32(page.height);
  w.u16(1);
  w.u16(1);
  w.u32(0);
  w.u32(0);
  // Pixels per metre: 300 / 0.0254 is about 11811.
  w.i32(11811);
  w.i32(11811);
  w.u32(2);
  w.u32(2);
  // Palette entry 0 is black and entry 1 white, so the page's bits are stored without inverting
  // them.
  w.u32(0x00000000);
  w.u32(0x00FFFFFF);
  for (int32_t y = page.height - 1; y >= 0; --y) {
    w.bytes(page.bits.data() + size_t(y) * page.stride, size_t(page.stride));
    // The difference is unsigned, so the page's stride must not exceed rowBytes.
    w.zeros(rowBytes - uint32_t(page.stride));
  }
  File file;
  file.create(path);
  file.write(out.data(), out.size());
}

// The first call writes the files and later calls return the same object, so references to its
// paths stay valid for the whole run.
const Files& SampleFiles() {
  static const Files files = [] {
    Files f;
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char name[] = "/tmp/tessaly-bench-XXXXXX";
    f.folder = std::string(::mkdtemp(name)) + "/";
    MonoPage page = MakeSampleForm(300);
    f.pageBytes = page.bits.size();
    f.packBits64 = f.folder + "packbits64.tif";
    f.none8 = f.folder + "none8.tif";
    f.pcx = f.folder + "page.pcx";
    f.bmp = f.folder + "page.bmp";
    WriteTiff(f.packBits64, page, COMPRESSION_PACKBITS, 64);
    WriteTiff(f.none8, page, COMPRESSION_NONE, 8);
    WriteBmp(f.bmp, page);
    // WritePageImageFile takes only a path, so the page is lent to the document while the PCX is
    // written, then freed and its handle cleared.
    FormDocument& doc = Doc();
    doc.imageInfo = ImageInfo{kImagePcx, int16_t(page.stride), int16_t(page.width), int16_t(page.height), 1, 1, 0, 0};
    doc.pageImage = GlobalAlloc(GMEM_MOVEABLE, uint32_t(page.bits.size()));
    std::copy(page.bits.begin(), page.bits.end(), LockAs<uint8_t>(doc.pageImage));
    GlobalUnlock(doc.pageImage);
    WritePageImageFile(f.pcx);
    GlobalFree(doc.pageImage);
    doc.pageImage = 0;
    return f;
  }();
  return files;
}

// One File Open of an image: sniff, load, release.
void TessalyLoad(benchmark::State& state, const std::string& path) {
  const Files& files = SampleFiles();
  SetMessageSink([](const MessageRequest&) { return IDOK; });
  size_t bytes = 0, count = 0;
  for (auto _ : state) {
    // Snapshots taken on each pass; the counters below report the last pass only.
    size_t before = bench::allocatedBytes, beforeCount = bench::allocationCount;
    ImageInfo info;
    if (SniffImageFile(path, info) != 0) state.SkipWithError("sniff failed");
    HGLOBAL page = LoadPageImage(path, info).page;
    if (!page) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(GlobalLock(page));
    GlobalUnlock(page);
    GlobalFree(page);
    bytes = bench::allocatedBytes - before;
    count = bench::allocationCount - beforeCount;
  }
  // The page's own block is part of the difference and is subtracted here. The allocation count is
  // reported with nothing taken off.
  state.counters["beyond_page_bytes"] = double(bytes - files.pageBytes);
  state.counters["allocations"] = double(count);
  // Counts page bytes rather than file bytes, so rates compare across formats.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.pageBytes));
}

// The same file through libtiff: open, read every strip into one buffer of
// the page's size, close.
void LibtiffLoad(benchmark::State& state, const std::string& path) {
  const Files& files = SampleFiles();
  TIFFSetWarningHandler(nullptr);
  for (auto _ : state) {
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) {
      state.SkipWithError("libtiff cannot open");
      break;
    }
    tmsize_t stripSize = TIFFStripSize(tif);
    uint32_t strips = TIFFNumberOfStrips(tif);
    // Sized for full strips: with 64 rows, 52 strips have room for 3328 rows and the last 28 stay
    // unused. The vector's zero fill is part of the measured time.
    std::vector<uint8_t> buffer(size_t(stripSize) * strips);
    for (uint32_t s = 0; s < strips; ++s)
      if (TIFFReadEncodedStrip(tif, s, buffer.data() + size_t(s) * size_t(stripSize), stripSize) < 0)
        state.SkipWithError("libtiff read failed");
    benchmark::DoNotOptimize(buffer.data());
    TIFFClose(tif);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.pageBytes));
}

// The argument is evaluated first, so the files exist before any timing starts.
void BM_TiffPackBits64_Tessaly(benchmark::State& s) { TessalyLoad(s, SampleFiles().packBits64); }
void BM_TiffPackBits64_Libtiff(benchmark::State& s) { LibtiffLoad(s, SampleFiles().packBits64); }
void BM_TiffNone8_Tessaly(benchmark::State& s) { TessalyLoad(s, SampleFiles().none8); }
void BM_TiffNone8_Libtiff(benchmark::State& s) { LibtiffLoad(s, SampleFiles().none8); }
void BM_Pcx_Tessaly(benchmark::State& s) { TessalyLoad(s, SampleFiles().pcx); }
void BM_Bmp_Tessaly(benchmark::State& s) { TessalyLoad(s, SampleFiles().bmp); }

BENCHMARK(BM_TiffPackBits64_Tessaly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TiffPackBits64_Libtiff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TiffNone8_Tessaly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TiffNone8_Libtiff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pcx_Tessaly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bmp_Tessaly)->Unit(benchmark::kMicrosecond);

#ifdef TESSALY_HAVE_QT
void BM_Bmp_Qt(benchmark::State& state) {
  const Files& files = SampleFiles();
  // Converted outside the loop to keep the string work out of the timing.
  QString path = QString::fromStdString(files.bmp);
  for (auto _ : state) {
    // A new image on each pass, so its allocation and release are timed too, as in TessalyLoad.
    QImage image;
    if (!image.load(path, "BMP")) state.SkipWithError("Qt cannot load");
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.pageBytes));
}
BENCHMARK(BM_Bmp_Qt)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
}  // namespace tessaly

BENCHMARK_MAIN();
