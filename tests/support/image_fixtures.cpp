/*
 * Produces page images in several file formats and reads them back, so that the program's own
 * sniffer, loader and writer can be checked against independent decoders. A MonoPage is the common
 * currency: the writers and builders turn one into a file or bytes, and the netpbm and libtiff
 * readers turn a file back into one, with width 0 for failure. DifferingRows then compares a
 * loaded block with the expected page. Bits are 1 for white in a MonoPage, so formats with the
 * opposite sense are inverted on the way in and out. The fixture resets the same process-wide
 * state before and after each test and owns the scratch folder.
 */
#include "tests/support/image_fixtures.h"

#include <sys/wait.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "document/form_document.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "document/pcx_header.h"
#include "document/pcx_writer.h"
#include "document/process_globals.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"

namespace tessaly::imagetest {

void ImageFixture::SetUp() {
  ResetProcessGlobals();
  ResetFormDocument();
  SetGlobalAllocLimit(0);
  SetFileWriteLimit(-1);
  SetLongOperationSink(nullptr);
  SetMessageSink([this](const MessageRequest& request) {
    messages.push_back(request);
    return IDOK;
  });
  folder = ScratchDir();
}

void ImageFixture::TearDown() {
  // Runs while the message sink is still in place. The sink captures this, so it must be gone
  // before the fixture is destroyed.
  ResetFormDocument();
  SetMessageSink(nullptr);
  SetGlobalAllocLimit(0);
  SetFileWriteLimit(-1);
  SetLongOperationSink(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::vector<std::string> ImageFixture::messageTexts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

int16_t SniffAndShow(const std::string& path, ImageInfo& info) {
  const LoadResult result = SniffImageFile(path, info);
  ShowMessage(result.message);
  return result.code;
}

// The page block is handed on to the caller, who has to free it; it is 0 when nothing was loaded.
HGLOBAL LoadAndShow(const std::string& path, const ImageInfo& info) {
  const PageLoad load = LoadPageImage(path, info);
  ShowMessage(load.result.message);
  return load.page;
}

Loaded SniffAndLoad(const std::string& path) {
  Loaded result;
  const LoadResult sniffed = SniffImageFile(path, result.info);
  ShowMessage(sniffed.message);
  result.sniff = sniffed.code;
  // A non-zero code ends here with bytes empty, and the loader is not called with an info the
  // sniffer did not complete.
  if (result.sniff != 0) return result;
  const PageLoad load = LoadPageImage(path, result.info);
  ShowMessage(load.result.message);
  result.cutShort = load.result.cutShort;
  HGLOBAL page = load.page;
  if (!page) return result;
  const uint8_t* bits = static_cast<const uint8_t*>(GlobalLock(page));
  // Copies whole rows, padding included, because DifferingRows steps through the bytes by stride.
  // The copy lets the block be freed before returning.
  result.bytes.assign(bits, bits + size_t(result.info.stride) * size_t(result.info.height));
  GlobalUnlock(page);
  GlobalFree(page);
  return result;
}

std::string ScratchDir() {
  const char* base = std::getenv("TESSALY_TEST_TMP");
  std::string root = base && *base ? base : "/tmp";
  // This overload throws when the folder cannot be created, while a failing mkdtemp below gives an
  // empty string.
  std::filesystem::create_directories(root);
  std::string pattern = root + "/images-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) return "";
  return std::string(name.data()) + "/";
}

std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Spit(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no defined order; sorting lets a test compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Returns -1 when the command was ended by a signal or could not be started. A command the shell
// cannot find gives the shell's own status, 127.
int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveTool(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null 2>&1") == 0; }

void WritePbm(const std::string& path, const MonoPage& page) {
  std::ostringstream out;
  out << "P4\n" << page.width << " " << page.height << "\n";
  std::string bytes = out.str();
  // PBM rows are packed to whole bytes, so width 17 writes 3 bytes a row and any further bytes of
  // the page's stride are left out.
  const int32_t rowBytes = (page.width + 7) / 8;
  for (int32_t y = 0; y < page.height; ++y)
    for (int32_t i = 0; i < rowBytes; ++i) bytes.push_back(char(~page.bits[size_t(y) * page.stride + i]));
  Spit(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Handles only a plain header of magic, width and height. A comment line in it makes the number
// parsing fail, which gives the empty page.
MonoPage ReadPbm(const std::string& path) {
  std::vector<uint8_t> bytes = Slurp(path);
  std::string text(bytes.begin(), bytes.end());
  std::istringstream in(text);
  std::string magic;
  int32_t width = 0, height = 0;
  in >> magic >> width >> height;
  if (magic != "P4" || width <= 0 || height <= 0) return MonoPage{};
  // For "P4\n16 2\n" the stream stands at 7 after the height, so the pixels start at byte 8.
  size_t at = size_t(in.tellg()) + 1;  // one whitespace byte after the height
  MonoPage page = MakeBlankPage(width, height);
  const int32_t rowBytes = (width + 7) / 8;
  // Checked before the copy, so a truncated file gives the empty page and no read past the end.
  if (bytes.size() < at + size_t(rowBytes) * size_t(height)) return MonoPage{};
  for (int32_t y = 0; y < height; ++y)
    for (int32_t i = 0; i < rowBytes; ++i)
      page.bits[size_t(y) * page.stride + i] = uint8_t(~bytes[at + size_t(y) * rowBytes + i]);
  return page;
}

MonoPage ReadPcxWithNetpbm(const std::string& path) {
  // The decoded copy goes to a folder of its own, never beside the input: two
  // test runs decoding the same file (the shipped sample) would share it.
  std::string folder = ScratchDir();
  if (folder.empty()) return MonoPage{};
  std::string pbm = folder + "decoded.pbm";
  MonoPage page;
  // The shell reports only the last command's status, so a failure of pcxtoppm has to show up in
  // the output, which ReadPbm checks. The -threshold option makes a plain black and white cut
  // instead of dithering.
  if (Shell("pcxtoppm '" + path + "' 2>/dev/null | ppmtopgm | pgmtopbm -threshold > '" + pbm + "' 2>/dev/null") == 0)
    page = ReadPbm(pbm);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return page;
}

int DifferingRows(const std::vector<uint8_t>& bits, int32_t stride, const MonoPage& expected) {
  // A block too short for the page counts as wrong in every row, and nothing is read from it.
  if (bits.size() < size_t(stride) * size_t(expected.height)) return expected.height;
  PageView view{bits.data(), stride, expected.width, expected.height};
  int rows = 0;
  for (int32_t y = 0; y < expected.height; ++y) {
    for (int32_t x = 0; x < expected.width; ++x) {
      if (view.isInk(x, y) != expected.isInk(x, y)) {
        ++rows;
        // One differing pixel settles the row: two wrong pixels in the same row still count as 1.
        break;
      }
    }
  }
  return rows;
}

// Positions scale with the size: at 800 x 600 the inner frame runs from 100,100 to 600,300, the
// horizontal line lies at y 400 and Speckle is given 1203. The seed affects nothing but the
// speckle, so pages of one size share the same boxes, lines and label.
MonoPage TestPage(int32_t width, int32_t height, uint32_t seed) {
  MonoPage page = MakeBlankPage(width, height);
  Frame(page, 0, 0, width - 1, height - 1, 2);
  Frame(page, width / 8, height / 6, width * 3 / 4, height / 2, 3);
  HorizontalLine(page, 3, width - 4, height * 2 / 3, 1);
  VerticalLine(page, width / 2, 2, height - 3, 2);
  Label(page, width / 8 + 5, height / 6 + 5, "NAME 12", 1);
  FillInk(page, width - width / 5, height - height / 5, width - 3, height - 3);
  Speckle(page, seed, width * height / 400 + 3);
  return page;
}

bool WriteTiffWithLibtiff(const std::string& path, const MonoPage& page, const TiffOptions& o) {
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(page.width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(page.height));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, o.photometric);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, o.compression);
  // Tags have to be set before the first scanline is written, since libtiff fixes the layout then.
  // A rowsPerStrip of 0 becomes the page height, hence a single strip.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, o.rowsPerStrip ? o.rowsPerStrip : uint32_t(page.height));
  if (o.resolutionUnit) {
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, o.resolutionUnit);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, o.xResolution);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, o.yResolution);
  }
  const int32_t rowBytes = (page.width + 7) / 8;
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  bool ok = true;
  for (int32_t y = 0; ok && y < page.height; ++y) {
    const uint8_t* src = page.bits.data() + size_t(y) * page.stride;
    // With WhiteIsZero a 0 bit means white, so the bits are flipped to keep the same picture. The
    // separate row buffer leaves the page itself unchanged.
    for (int32_t i = 0; i < rowBytes; ++i) row[i] = o.photometric == PHOTOMETRIC_MINISWHITE ? uint8_t(~src[i]) : src[i];
    ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
  }
  // Reached after a refused row too, so the handle is closed on both outcomes.
  TIFFClose(tif);
  return ok;
}

MonoPage ReadTiffWithLibtiff(const std::string& path) {
  TIFFSetWarningHandler(nullptr);
  // Both handlers are process-wide and stay off after this call.
  TIFFSetErrorHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return MonoPage{};
  uint32_t width = 0, height = 0;
  // TIFFGetField leaves the variable alone when the tag is absent, so such a file is read as
  // BlackIsZero.
  uint16_t photometric = PHOTOMETRIC_MINISBLACK;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
  MonoPage page = MakeBlankPage(int32_t(width), int32_t(height));
  std::vector<uint8_t> row(size_t(TIFFScanlineSize(tif)));
  for (uint32_t y = 0; y < height; ++y) {
    // Rows are read strictly from top to bottom, as compressed strips require. One bad row
    // discards the whole page.
    if (TIFFReadScanline(tif, row.data(), y, 0) != 1) {
      TIFFClose(tif);
      return MonoPage{};
    }
    for (size_t i = 0; i < row.size(); ++i)
      page.bits[y * page.stride + i] = photometric == PHOTOMETRIC_MINISWHITE ? uint8_t(~row[i]) : row[i];
  }
  TIFFClose(tif);
  return page;
}

// Walks the first directory to the strip offsets entry and narrows it in place, without moving
// anything else in the file. It returns false when there is no such entry of type LONG or an
// offset does not fit 16 bits; the file is then left as it was, because Spit comes last.
bool MakeStripOffsetsShort(const std::string& path) {
  std::vector<uint8_t> bytes = Slurp(path);
  ByteReader in(bytes);
  in.seek(4);
  uint32_t ifd = in.u32();
  in.seek(ifd);
  uint16_t count = in.u16();
  for (uint16_t i = 0; i < count && in.ok(); ++i) {
    // Entries are 12 bytes each after the 2-byte count: with the directory at 8, entry 1 starts at
    // 22.
    size_t at = ifd + 2 + size_t(i) * 12;
    ByteReader e(bytes, at);
    uint16_t tag = e.u16(), type = e.u16();
    uint32_t n = e.u32(), value = e.u32();
    if (tag != 273 || type != 4) continue;
    std::vector<uint32_t> offsets;
    // A single LONG fits the entry's 4-byte value field; with more, that field holds the file
    // position of the table.
    if (n == 1) {
      offsets.push_back(value);
    } else {
      ByteReader table(bytes, value);
      for (uint32_t k = 0; k < n; ++k) offsets.push_back(table.u32());
    }
    for (uint32_t o : offsets)
      if (o > 0xFFFF) return false;
    ByteWriter w(bytes, at + 2);
    w.u16(3);
    w.u32(n);
    // Two SHORTs fill the 4-byte value field exactly, so up to two offsets move inline.
    if (n <= 2) {
      w.u16(uint16_t(offsets[0]));
      w.u16(n == 2 ? uint16_t(offsets[1]) : 0);
    } else {
      // The value field still points to the old table, so the SHORTs overwrite its front: 5
      // offsets use 10 of the 20 bytes.
      ByteWriter table(bytes, value);
      for (uint32_t o : offsets) table.u16(uint16_t(o));
    }
    Spit(path, bytes);
    return true;
  }
  return false;
}

// The padding keeps each block on an even offset: the data starts at 518, so after a 5-byte first
// block the next one lands at 524.
uint32_t TiffBuilder::data(const std::vector<uint8_t>& bytes) {
  uint32_t at = kDataAt + uint32_t(data_.size());
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  if (data_.size() & 1) data_.push_back(0);
  return at;
}

// Nothing is checked here, so a test can enter counts, types and offsets that contradict each
// other.
void TiffBuilder::entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
  entries_.push_back(Entry{tag, type, count, value});
}

std::vector<uint8_t> TiffBuilder::bytes() const {
  std::vector<Entry> sorted = entries_;
  // TIFF wants ascending tags. The stable sort keeps entries with the same tag in the order they
  // were added.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
  // The directory has a fixed room of 42 entries, which is how data() can return final offsets
  // before the entries are known; do not add more than that. The buffer starts zeroed, so the
  // next-directory offset after the last entry reads 0 and ends the chain.
  std::vector<uint8_t> out(kDataAt + data_.size());
  ByteWriter w(out);
  w.u8('I');
  w.u8('I');
  w.u16(42);
  w.u32(kDirectoryAt);
  w.u16(uint16_t(sorted.size()));
  for (const Entry& e : sorted) {
    w.u16(e.tag);
    w.u16(e.type);
    w.u32(e.count);
    w.u32(e.value);
  }
  w.seek(kDataAt);
  w.bytes(data_.data(), data_.size());
  return out;
}

// Needs no inversion, since BlackIsZero matches the page's 1 for white. The size goes into SHORT
// entries, so neither side may exceed 65535. With no rows-per-strip tag, the format's default puts
// all rows in one strip.
std::vector<uint8_t> SimpleTiff(const MonoPage& page) {
  TiffBuilder b;
  const int32_t rowBytes = (page.width + 7) / 8;
  std::vector<uint8_t> pixels;
  for (int32_t y = 0; y < page.height; ++y) {
    const uint8_t* row = page.bits.data() + size_t(y) * page.stride;
    pixels.insert(pixels.end(), row, row + rowBytes);
  }
  uint32_t strip = b.data(pixels);
  b.shortEntry(256, uint16_t(page.width));
  b.shortEntry(257, uint16_t(page.height));
  b.shortEntry(258, 1);
  b.shortEntry(259, 1);
  b.shortEntry(262, 1);
  b.longEntry(273, strip);
  b.longEntry(279, uint32_t(pixels.size()));
  return b.bytes();
}

std::vector<uint8_t> SimplePcx(const MonoPage& page) {
  PcxHeader h;
  h.version = 5;
  h.encoding = 1;
  h.bitsPerPixel = 1;
  // The PCX limits are inclusive, so a page 64 wide stores 63.
  h.xmax = uint16_t(page.width - 1);
  h.ymax = uint16_t(page.height - 1);
  h.planes = 1;
  h.bytesPerLine = uint16_t(page.stride);
  std::vector<uint8_t> out(kPcxHeaderSize);
  EncodePcxHeader(h, out);
  // The worst case is a prefix before every byte, which doubles the row.
  std::vector<uint8_t> row(2 * size_t(page.stride));
  for (int32_t y = 0; y < page.height; ++y) {
    size_t n = EncodePcxRow(page.bits.data() + size_t(y) * page.stride, page.stride, row.data());
    out.insert(out.end(), row.begin(), row.begin() + n);
  }
  return out;
}

std::vector<uint8_t> SimpleBmp(const MonoPage& page) {
  // BMP rows are padded to 4 bytes: width 33 gives 64 / 32 * 4 = 8.
  const uint32_t rowBytes = (uint32_t(page.width) + 31) / 32 * 4;
  // File header, info header and two palette entries of 4 bytes put the pixels at 62.
  const uint32_t pixelsAt = 14 + 40 + 8;
  std::vector<uint8_t> out(pixelsAt + size_t(rowBytes) * page.height);
  ByteWriter w(out);
  w.u8('B');
  w.u8('M');
  w.u32(uint32_t(out.size()));  // bfSize
  w.u32(0);
  w.u32(pixelsAt);  // bfOffBits
  w.u32(40);
  w.i32(page.width);
  w.i32(page.height);
  w.u16(1);
  w.u16(1);
  w.u32(0);
  w.u32(rowBytes * uint32_t(page.height));
  // Pixels per metre: 300 / 0.0254 is about 11811.
  w.i32(11811);  // 300 dpi
  w.i32(11811);
  w.u32(2);
  w.u32(2);
  w.u32(0x00000000);  // colour 0 black
  w.u32(0x00FFFFFF);  // colour 1 white
  for (int32_t y = 0; y < page.height; ++y) {
    // A positive height means the bottom row is stored first, so the page is read from its last
    // row upwards.
    const uint8_t* row = page.bits.data() + size_t(page.height - 1 - y) * page.stride;
    w.bytes(row, size_t(page.stride));
    // The stride must not exceed rowBytes, as the difference is unsigned; a stride of 6 in a row
    // of 8 leaves 2 zero bytes.
    w.zeros(rowBytes - uint32_t(page.stride));
  }
  return out;
}

}  // namespace tessaly::imagetest
