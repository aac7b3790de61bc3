// Reading and writing the page image files on the page set (bench/page_set.h),
// each of ours against a peer in the same run, call by call (interleaved.h):
//   PcxRead/<page>         File Open of our own PCX file; peer: a plain PCX
//                          decoder (one read of the file, a byte loop with
//                          memset for runs); limit: reading the file and
//                          writing the page once.
//   PcxWrite/<page>        the page image file written anew; peer: libtiff
//                          writing the page with PackBits in 64-row strips.
//   TiffPackBits64/<page>  File Open of a PackBits TIFF in 64-row strips;
//   TiffNone8/<page>       of an uncompressed TIFF in 8-row strips; peer of
//                          both: a libtiff TIFFReadEncodedStrip loop into an
//                          allocated (not zero-filled) block; limit of the
//                          uncompressed case: reading the file into memory.
//   BmpRead/<page>         File Open of a bottom-up 1-bit BMP; peer: Qt's
//                          QImage::load (its CPU time reported beside).
// A File Open of ours is: sniff the file, allocate the page image, read it,
// free it. Files lie in a temporary folder (the page cache, not the disk).
// Ours also counts the bytes it allocates beyond the page image.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_allocation_counter.h"
#include "bench/interleaved.h"
#include "bench/page_set.h"
#include "document/form_document.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "document/pcx_writer.h"
#include "document/process_globals.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/show_message.h"
#include "resources/samples/document_page.h"

#ifdef TESSALY_HAVE_QT
#include <QImage>
#include <QImageReader>
#include <QString>
#endif

namespace tessaly {
namespace {

using bench::NamedPage;
using bench::PageSet;

std::string g_folder;

struct PageFiles {
  const NamedPage* page = nullptr;
  int16_t dpi = 300;
  std::string pcx, packBits64, none8, bmp;
};

// The whole file in one read into a block of its own; empty on failure.
std::unique_ptr<uint8_t[]> ReadWholeFile(const std::string& path, size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  std::unique_ptr<uint8_t[]> bytes;
  if (::fstat(fd, &st) == 0) {
    size = size_t(st.st_size);
    bytes.reset(new uint8_t[size]);
    if (::read(fd, bytes.get(), size) != ssize_t(size)) bytes.reset();
  }
  ::close(fd);
  return bytes;
}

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
  for (int32_t y = 0; ok && y < page.height; ++y)
    ok = TIFFWriteScanline(tif, const_cast<uint8_t*>(page.bits.data()) + size_t(y) * page.stride, uint32_t(y), 0) == 1;
  TIFFClose(tif);
  return ok;
}

bool WriteBmp(const std::string& path, const MonoPage& page, int16_t dpi) {
  const uint32_t rowBytes = (uint32_t(page.width) + 31) / 32 * 4, pixelsAt = 62;
  const int32_t perMetre = int32_t(dpi * 10000 / 254);
  std::vector<uint8_t> out(pixelsAt + size_t(rowBytes) * page.height);
  ByteWriter w(out);
  w.u8('B');
  w.u8('M');
  w.u32(uint32_t(out.size()));
  w.u32(0);
  w.u32(pixelsAt);
  w.u32(40);
  w.i32(page.width);
  w.i32(page.height);
  w.u16(1);
  w.u16(1);
  w.u32(0);
  w.u32(0);
  w.i32(perMetre);
  w.i32(perMetre);
  w.u32(2);
  w.u32(2);
  w.u32(0x00000000);
  w.u32(0x00FFFFFF);
  for (int32_t y = page.height - 1; y >= 0; --y) {
    w.bytes(page.bits.data() + size_t(y) * page.stride, size_t(page.stride));
    w.zeros(rowBytes - uint32_t(page.stride));
  }
  File file;
  return file.create(path) && file.write(out.data(), out.size()) == out.size();
}

void SetDocumentPage(const PageFiles& f) {
  Process().displayWidth = 1280;
  Process().displayHeight = 1024;
  InstallPageInDocument(f.page->page, f.dpi);
}

const PageFiles& FilesFor(size_t index) {
  static std::vector<PageFiles> files = [] {
    std::vector<PageFiles> all;
    char name[] = "/tmp/tessaly-bench-page-io-XXXXXX";
    g_folder = std::string(::mkdtemp(name)) + "/";
    for (const NamedPage& p : PageSet()) {
      PageFiles f;
      f.page = &p;
      f.dpi = int16_t(p.page.width > 3000 ? 600 : 300);
      const std::string base = g_folder + p.name;
      f.pcx = base + ".pcx";
      f.packBits64 = base + "-packbits64.tif";
      f.none8 = base + "-none8.tif";
      f.bmp = base + ".bmp";
      SetDocumentPage(f);
      bool ok = WritePageImageFile(f.pcx) && WriteTiff(f.packBits64, p.page, COMPRESSION_PACKBITS, 64) &&
                WriteTiff(f.none8, p.page, COMPRESSION_NONE, 8) && WriteBmp(f.bmp, p.page, f.dpi);
      if (!ok) std::fprintf(stderr, "bench_page_io: cannot write the files of %s\n", p.name.c_str());
      all.push_back(f);
    }
    return all;
  }();
  return files[index];
}

// One File Open of an image: sniff, allocate and read, release.
bool OursLoad(const std::string& path) {
  ImageInfo info;
  if (!SniffImageFile(path, info).ok()) return false;
  const PageLoad load = LoadPageImage(path, info);
  const HGLOBAL page = load.page;
  if (!page || !load.result.cutShort.empty()) return false;
  benchmark::DoNotOptimize(GlobalLock(page));
  GlobalUnlock(page);
  GlobalFree(page);
  return true;
}

// Bytes and blocks allocated by one of our loads beyond the page image.
void CountOursMemory(benchmark::State& state, const std::string& path, const MonoPage& page) {
  const size_t before = bench::allocatedBytes, beforeCount = bench::allocationCount;
  OursLoad(path);
  state.counters["beyond_page_bytes"] = double(bench::allocatedBytes - before - page.bits.size());
  state.counters["allocations"] = double(bench::allocationCount - beforeCount);
}

// The plain PCX decoder: one read of the file, then a byte loop with memset
// for runs, straight into a page of bytes-per-line rows (as our writer
// writes them, the stride).
bool PlainPcxRead(const std::string& path) {
  size_t size = 0;
  std::unique_ptr<uint8_t[]> file = ReadWholeFile(path, size);
  if (!file || size < 128) return false;
  const uint8_t* h = file.get();
  auto word = [h](size_t at) { return size_t(h[at] | h[at + 1] << 8); };
  const size_t height = word(10) - word(6) + 1, bytesPerLine = word(66);
  std::unique_ptr<uint8_t[]> page(new uint8_t[bytesPerLine * height]);
  uint8_t* out = page.get();
  uint8_t* const end = out + bytesPerLine * height;
  const uint8_t* in = h + 128;
  const uint8_t* const inEnd = h + size;
  while (out < end && in < inEnd) {
    const uint8_t b = *in++;
    if (b < 0xC0) {
      *out++ = b;
    } else if (in < inEnd) {
      const size_t n = std::min<size_t>(b - 0xC0, size_t(end - out));
      std::memset(out, *in++, n);
      out += n;
    }
  }
  benchmark::DoNotOptimize(page.get());
  return out == end;
}

// The limit of a PCX read: the file read once and the page written once.
bool ReadFileWritePage(const std::string& path, size_t pageBytes) {
  size_t size = 0;
  std::unique_ptr<uint8_t[]> file = ReadWholeFile(path, size);
  if (!file) return false;
  std::unique_ptr<uint8_t[]> page(new uint8_t[pageBytes]);
  std::memset(page.get(), 0xFF, pageBytes);
  benchmark::DoNotOptimize(file.get());
  benchmark::DoNotOptimize(page.get());
  return true;
}

bool ReadFileOnce(const std::string& path) {
  size_t size = 0;
  std::unique_ptr<uint8_t[]> file = ReadWholeFile(path, size);
  benchmark::DoNotOptimize(file.get());
  return file != nullptr;
}

// libtiff: open, every strip decoded with TIFFReadEncodedStrip into one block
// of the page's size (allocated, not zero-filled), close.
bool LibtiffRead(const std::string& path) {
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return false;
  const tmsize_t stripSize = TIFFStripSize(tif);
  const uint32_t strips = TIFFNumberOfStrips(tif);
  std::unique_ptr<uint8_t[]> page(new uint8_t[size_t(stripSize) * strips]);
  bool ok = true;
  for (uint32_t s = 0; s < strips && ok; ++s)
    ok = TIFFReadEncodedStrip(tif, s, page.get() + size_t(s) * size_t(stripSize), stripSize) >= 0;
  benchmark::DoNotOptimize(page.get());
  TIFFClose(tif);
  return ok;
}

// libtiff writing the page as PackBits in 64-row strips, row by row.
bool LibtiffWritePackBits(const std::string& path, const MonoPage& page) {
  return WriteTiff(path, page, COMPRESSION_PACKBITS, 64);
}

#ifdef TESSALY_HAVE_QT
bool QtLoad(const QString& path) {
  QImage image;
  if (!image.load(path, "BMP")) return false;
  benchmark::DoNotOptimize(image.constBits());
  return true;
}
#endif

using bench::Comparison;
using bench::Contender;

void PcxRead(benchmark::State& state, size_t index) {
  const PageFiles& f = FilesFor(index);
  CountOursMemory(state, f.pcx, f.page->page);
  Comparison c;
  c.ours = {[&] { return OursLoad(f.pcx); }, nullptr, "our PCX read failed"};
  c.peer = {[&] { return PlainPcxRead(f.pcx); }, nullptr, "the plain decoder failed"};
  c.limit = {[&] { return ReadFileWritePage(f.pcx, f.page->page.bits.size()); }, nullptr, "read failed"};
  bench::RunInterleaved(state, c);
}

void PcxWrite(benchmark::State& state, size_t index) {
  const PageFiles& f = FilesFor(index);
  SetDocumentPage(f);
  const std::string ours = g_folder + "written.fim", peer = g_folder + "written.tif";
  const size_t before = bench::allocatedBytes, beforeCount = bench::allocationCount;
  WritePageImageFile(ours);
  state.counters["allocated_bytes"] = double(bench::allocatedBytes - before);
  state.counters["allocations"] = double(bench::allocationCount - beforeCount);
  Comparison c;
  c.ours = {[&] { return WritePageImageFile(ours).ok(); }, [&] { RemoveFile(ours); }, "our PCX write failed"};
  c.peer = {[&] { return LibtiffWritePackBits(peer, f.page->page); }, [&] { RemoveFile(peer); },
            "libtiff write failed"};
  bench::RunInterleaved(state, c);
  File written;
  written.openForRead(ours);
  state.counters["file_bytes"] = double(written.size());
}

void TiffPackBits64(benchmark::State& state, size_t index) {
  const PageFiles& f = FilesFor(index);
  CountOursMemory(state, f.packBits64, f.page->page);
  Comparison c;
  c.ours = {[&] { return OursLoad(f.packBits64); }, nullptr, "our TIFF read failed"};
  c.peer = {[&] { return LibtiffRead(f.packBits64); }, nullptr, "libtiff read failed"};
  bench::RunInterleaved(state, c);
}

void TiffNone8(benchmark::State& state, size_t index) {
  const PageFiles& f = FilesFor(index);
  CountOursMemory(state, f.none8, f.page->page);
  Comparison c;
  c.ours = {[&] { return OursLoad(f.none8); }, nullptr, "our TIFF read failed"};
  c.peer = {[&] { return LibtiffRead(f.none8); }, nullptr, "libtiff read failed"};
  c.limit = {[&] { return ReadFileOnce(f.none8); }, nullptr, "read failed"};
  bench::RunInterleaved(state, c);
}

#ifdef TESSALY_HAVE_QT
void BmpRead(benchmark::State& state, size_t index) {
  const PageFiles& f = FilesFor(index);
  CountOursMemory(state, f.bmp, f.page->page);
  const QString path = QString::fromStdString(f.bmp);
  Comparison c;
  c.ours = {[&] { return OursLoad(f.bmp); }, nullptr, "our BMP read failed"};
  c.peer = {[&] { return QtLoad(path); }, nullptr, "Qt cannot load the BMP"};
  c.reportPeerCpu = true;
  bench::RunInterleaved(state, c);
}
#endif

void RegisterAll() {
  using Case = void (*)(benchmark::State&, size_t);
  const std::pair<const char*, Case> cases[] = {
      {"PcxRead", PcxRead}, {"PcxWrite", PcxWrite}, {"TiffPackBits64", TiffPackBits64},
      {"TiffNone8", TiffNone8},
#ifdef TESSALY_HAVE_QT
      {"BmpRead", BmpRead},
#endif
  };
  for (const auto& [name, run] : cases) bench::RegisterOnPageSet(name, run);
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  using namespace tessaly;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SetMessageSink([](const MessageRequest&) { return IDOK; });
  TIFFSetWarningHandler(nullptr);
#ifdef TESSALY_HAVE_QT
  // Room for a 600 dpi page whatever Qt's default limit for image readers.
  QImageReader::setAllocationLimit(1024);
#endif
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  if (!g_folder.empty()) std::filesystem::remove_all(g_folder, error);
  return 0;
}
