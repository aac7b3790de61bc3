#include "document/tiff_reader.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <ostream>
#include <random>

#include "document/block_reader.h"
#include "document/form_document.h"
#include "document/image_sniffer.h"
#include "document/packbits.h"
#include "document/page_image_loader.h"
#include "platform/base/byte_io.h"
#include "platform/base/global_memory.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using imagetest::ImageFixture;
using imagetest::TiffOptions;

// Pixels as written, a 0xFF pad byte where the row bytes are odd.
void ExpectPageImage(const imagetest::Loaded& loaded, const MonoPage& page) {
  ASSERT_TRUE(loaded.ok()) << "sniff " << loaded.sniff;
  EXPECT_EQ(loaded.info.width, page.width);
  EXPECT_EQ(loaded.info.height, page.height);
  EXPECT_EQ(loaded.info.stride, MonochromeStride(page.width));
  EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, page), 0);
  int32_t rowBytes = (page.width + 7) / 8;
  if (!(rowBytes & 1)) return;
  for (int32_t y = 0; y < page.height; ++y)
    ASSERT_EQ(loaded.bytes[size_t(y) * loaded.info.stride + rowBytes], 0xFF) << "row " << y;
}

// LONG values as a TIFF table stores them (little-endian).
std::vector<uint8_t> LongTable(const std::vector<uint32_t>& values) {
  std::vector<uint8_t> table;
  for (uint32_t v : values)
    for (int k = 0; k < 4; ++k) table.push_back(uint8_t(v >> (8 * k)));
  return table;
}

struct LibtiffCase {
  const char* name;
  int32_t width, height;
  TiffOptions options;
  bool shortOffsets;
  friend void PrintTo(const LibtiffCase& c, std::ostream* os) { *os << c.name; }
};

class LibtiffFiles : public ImageFixture, public ::testing::WithParamInterface<LibtiffCase> {};

// Files written by libtiff decode to the page written, and to what libtiff
// itself reads back from the same file.
TEST_P(LibtiffFiles, DecodeToTheSamePixelsAsLibtiff) {
  const LibtiffCase& c = GetParam();
  MonoPage page = imagetest::TestPage(c.width, c.height);
  std::string path = folder + "page.tif";
  ASSERT_TRUE(imagetest::WriteTiffWithLibtiff(path, page, c.options));
  if (c.shortOffsets) {
    ASSERT_TRUE(imagetest::MakeStripOffsetsShort(path));
  }
  MonoPage peer = imagetest::ReadTiffWithLibtiff(path);
  ASSERT_EQ(peer.width, c.width);
  ASSERT_EQ(imagetest::DifferingRows(peer.bits, peer.stride, page), 0) << "libtiff disagrees with its input";
  ExpectPageImage(imagetest::SniffAndLoad(path), page);
  EXPECT_TRUE(messages.empty());
}

constexpr uint16_t kNone = COMPRESSION_NONE, kPackBits = COMPRESSION_PACKBITS;

INSTANTIATE_TEST_SUITE_P(
    Cases, LibtiffFiles,
    ::testing::Values(
        LibtiffCase{"noneOneStrip", 200, 60, {kNone, 0, 1}, false},
        LibtiffCase{"noneOneStripWhiteIsZero", 200, 60, {kNone, 0, 0}, false},
        LibtiffCase{"noneStrips8", 200, 20, {kNone, 8, 1}, false},  // 8, 8 and 4 rows
        LibtiffCase{"noneStrips8Short", 200, 20, {kNone, 8, 1}, true},
        LibtiffCase{"noneTwoStripsShortInline", 200, 20, {kNone, 10, 0}, true},
        LibtiffCase{"noneRowPerStrip", 37, 50, {kNone, 1, 0}, false},
        LibtiffCase{"packBitsOneStrip", 200, 60, {kPackBits, 0, 1}, false},
        LibtiffCase{"packBitsWhiteIsZero", 201, 61, {kPackBits, 0, 0}, false},
        LibtiffCase{"packBitsStrips64Long", 850, 1100, {kPackBits, 64, 1}, false},
        LibtiffCase{"packBitsStrips3Short", 333, 100, {kPackBits, 3, 0}, true},
        LibtiffCase{"noneLargeOneStrip", 2550, 400, {kNone, 0, 1}, false},     // strip of 127 KB
        LibtiffCase{"noneStripsOverBuffer", 2550, 300, {kNone, 64, 0}, false},  // 20 KB strips
        LibtiffCase{"packBitsLargeOneStrip", 2550, 400, {kPackBits, 0, 0}, false},
        LibtiffCase{"oneByOne", 1, 1, {kNone, 0, 1}, false},
        LibtiffCase{"width16", 16, 3, {kPackBits, 0, 1}, false},
        LibtiffCase{"width17", 17, 3, {kPackBits, 2, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFixture, WhiteIsZeroAndBlackIsZeroGiveTheSamePageImage) {
  MonoPage page = imagetest::TestPage(200, 40);
  ASSERT_TRUE(imagetest::WriteTiffWithLibtiff(folder + "w.tif", page, {kPackBits, 0, 0}));
  ASSERT_TRUE(imagetest::WriteTiffWithLibtiff(folder + "b.tif", page, {kNone, 7, 1}));
  auto white = imagetest::SniffAndLoad(folder + "w.tif");
  auto black = imagetest::SniffAndLoad(folder + "b.tif");
  ASSERT_TRUE(white.ok() && black.ok());
  EXPECT_EQ(white.bytes, black.bytes);
  EXPECT_EQ(white.bytes[25], 0xFF);  // 200 pixels: row bytes 25, stride 26
}

TEST_F(ImageFixture, ResolutionFromLibtiffFiles) {
  MonoPage page = imagetest::TestPage(64, 16);
  struct Case {
    uint16_t unit;
    float x, y;
    int16_t xDpi, yDpi;
  } cases[] = {{RESUNIT_INCH, 200, 100, 200, 100}, {RESUNIT_CENTIMETER, 80, 79, 203, 201}, {RESUNIT_NONE, 72, 72, 72, 72}};
  for (const auto& c : cases) {
    ASSERT_TRUE(imagetest::WriteTiffWithLibtiff(folder + "r.tif", page, {kNone, 0, 1, c.unit, c.x, c.y}));
    ImageInfo info;
    ASSERT_EQ(SniffImageFile(folder + "r.tif", info), 0);
    EXPECT_EQ(Doc().xDpi, c.xDpi);
    EXPECT_EQ(Doc().yDpi, c.yDpi);
  }
}

// Variants the reader does not handle: the code, and through the loader
// one "Can not open" message and no block left.
TEST_F(ImageFixture, UnsupportedCompressionsFail) {
  MonoPage page = imagetest::TestPage(120, 40);
  struct Case {
    uint16_t compression;
    int16_t code;
  } cases[] = {{COMPRESSION_LZW, 804}, {COMPRESSION_CCITTFAX3, 805}, {COMPRESSION_CCITTFAX4, 806},
               {COMPRESSION_CCITTRLE, 806}, {COMPRESSION_ADOBE_DEFLATE, 806}};
  for (const auto& c : cases) {
    std::string path = folder + "c" + std::to_string(c.compression) + ".tif";
    ASSERT_TRUE(imagetest::WriteTiffWithLibtiff(path, page, {c.compression, 0, 0}));
    ImageInfo info;
    ASSERT_EQ(SniffImageFile(path, info), 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, uint32_t(info.stride) * uint32_t(info.height));
    EXPECT_EQ(ReadTiff(path, block, info), c.code) << c.compression;
    GlobalFree(block);
    messages.clear();
    size_t blocks = GlobalBlockCount();
    EXPECT_EQ(imagetest::LoadAndShow(path, info), 0);
    EXPECT_EQ(GlobalBlockCount(), blocks);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Can not open " + path + " File!");
    EXPECT_EQ(messages[0].style, MB_ICONEXCLAMATION);
  }
}

// A one-strip 16 x 4 image by hand, with `change` applied to the builder.
struct BuiltCase {
  const char* name;
  void (*change)(imagetest::TiffBuilder&, uint32_t strip);
  int16_t code;
  uint8_t lastByte = 0x5A;  // of the page, for code 0: paper when the file ends before the strip does
  friend void PrintTo(const BuiltCase& c, std::ostream* os) { *os << c.name; }
};

class BuiltTiff : public ImageFixture, public ::testing::WithParamInterface<BuiltCase> {};

TEST_P(BuiltTiff, ReaderCode) {
  imagetest::TiffBuilder b;
  uint32_t strip = b.data(std::vector<uint8_t>(8, 0x5A));  // 4 rows of 2 bytes
  b.shortEntry(256, 16);
  b.shortEntry(257, 4);
  GetParam().change(b, strip);
  std::string path = folder + "built.tif";
  imagetest::Spit(path, b.bytes());
  ImageInfo info;
  info.kind = kImageTiff;
  info.width = 16;
  info.height = 4;
  info.stride = 2;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  const LoadResult result = ReadTiff(path, block, info);
  EXPECT_EQ(result.code, GetParam().code);
  if (GetParam().code == 0) {  // the strip as stored, paper where the file ended
    const bool cut = GetParam().lastByte == 0xFF;
    EXPECT_EQ(result.cutShort, cut ? path : std::string());
    const uint8_t* bits = LockAs<uint8_t>(block);
    EXPECT_EQ(bits[0], std::string(GetParam().name) == "dataPastEnd" || !cut ? 0x5A : 0xFF);
    EXPECT_EQ(bits[7], GetParam().lastByte);
    GlobalUnlock(block);
  }
  GlobalFree(block);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuiltTiff,
    ::testing::Values(
        BuiltCase{"plain", [](auto& b, uint32_t s) { b.longEntry(273, s); }, 0},
        BuiltCase{"shortOffset", [](auto& b, uint32_t s) { b.shortEntry(273, uint16_t(s)); }, 0},
        BuiltCase{"noPhotometricKeepsBits", [](auto& b, uint32_t s) { b.longEntry(273, s); }, 0},
        BuiltCase{"rowsPerStripAllOnesShort", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(278, 0xFFFF); }, 0},
        BuiltCase{"rowsPerStripZero", [](auto& b, uint32_t s) { b.longEntry(273, s), b.longEntry(278, 0); }, 0},
        BuiltCase{"rowsPerStripNegativeShort", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(278, 0x8000); }, 0},
        BuiltCase{"eightBits", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(258, 8); }, 803},
        BuiltCase{"lzw", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(259, 5); }, 804},
        BuiltCase{"group3", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(259, 3); }, 805},
        BuiltCase{"jpeg", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(259, 7); }, 806},
        BuiltCase{"planar2", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(284, 2); }, 808},
        BuiltCase{"noStripOffsets", [](auto&, uint32_t) {}, 811},
        // The file ends before the pixel data: what it holds, then paper.
        BuiltCase{"offsetPastEnd", [](auto& b, uint32_t) { b.longEntry(273, 0x7FFFFFF0); }, 0, 0xFF},
        BuiltCase{"dataPastEnd", [](auto& b, uint32_t s) { b.longEntry(273, s + 4); }, 0, 0xFF},
        BuiltCase{"offsetsOfRationalType", [](auto& b, uint32_t s) { b.entry(273, 5, 1, s); }, 811},
        BuiltCase{"fewerOffsetsThanStrips", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(278, 1); }, 811},
        BuiltCase{"offsetTablePastEnd", [](auto& b, uint32_t) { b.entry(273, 4, 4, 0x7FFF0000), b.shortEntry(278, 1); }, 0, 0xFF},
        BuiltCase{"widthDiffersFromInfo", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(256, 24); }, 811},
        BuiltCase{"heightDiffersFromInfo", [](auto& b, uint32_t s) { b.longEntry(273, s), b.shortEntry(257, 400); }, 811}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFixture, ReadTiffRefusesABlockTooSmallForTheInfo) {
  MonoPage page = imagetest::TestPage(64, 16);
  imagetest::Spit(folder + "p.tif", imagetest::SimpleTiff(page));
  ImageInfo info;
  ASSERT_EQ(SniffImageFile(folder + "p.tif", info), 0);
  HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 64);
  EXPECT_EQ(ReadTiff(folder + "p.tif", small, info), 811);
  GlobalFree(small);
  EXPECT_EQ(ReadTiff(folder + "absent.tif", 0, info), 801);
}

TEST_F(ImageFixture, ReadTiffWithoutMemoryForItsBufferFails) {
  MonoPage page = imagetest::TestPage(64, 16);
  ASSERT_TRUE(imagetest::WriteTiffWithLibtiff(folder + "p.tif", page, {kPackBits, 0, 1}));
  ImageInfo info;
  ASSERT_EQ(SniffImageFile(folder + "p.tif", info), 0);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 128);
  SetGlobalAllocLimit(1000);
  EXPECT_EQ(ReadTiff(folder + "p.tif", block, info), 1);  // PackBits streams through a 16,896-byte buffer
  GlobalFree(block);
}

// Uncompressed strips that do not follow each other in the file, in reverse
// order, each read from its own place.
TEST_F(ImageFixture, UncompressedStripsInAnyOrder) {
  MonoPage page = imagetest::TestPage(24, 10);  // 3 bytes a row, stride 4
  imagetest::TiffBuilder b;
  std::vector<uint32_t> offsets(4);
  for (int strip = 3; strip >= 0; --strip) {
    std::vector<uint8_t> bytes;
    for (int y = strip * 3; y < std::min(10, strip * 3 + 3); ++y)
      bytes.insert(bytes.end(), page.bits.begin() + y * 4, page.bits.begin() + y * 4 + 3);
    bytes.push_back(0x99);  // a gap between strips
    offsets[size_t(strip)] = b.data(bytes);
  }
  const std::vector<uint8_t> table = LongTable(offsets);
  b.shortEntry(256, 24);
  b.shortEntry(257, 10);
  b.entry(273, 4, 4, b.data(table));
  b.shortEntry(278, 3);
  imagetest::Spit(folder + "o.tif", b.bytes());
  auto loaded = imagetest::SniffAndLoad(folder + "o.tif");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, page), 0);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(loaded.bytes[size_t(y) * 4 + 3], 0xFF) << y;
}

// PackBits rows decoded through buffers of every small size, so that every
// run straddles a block boundary somewhere.
struct PackBitsCase {
  std::vector<uint8_t> input;
  size_t rowBytes;
  std::vector<uint8_t> row;
  size_t consumed;  // input bytes used by the row
};

TEST_F(ImageFixture, PackBitsRowsThroughEveryBufferSize) {
  PackBitsCase cases[] = {
      {{0x80, 0x00, 0x41}, 1, {0x41}, 3},                            // -128 produces nothing
      {{0xFD, 0x00}, 4, {0, 0, 0, 0}, 2},                            // -3: four repeats
      {{0x02, 1, 2, 3}, 3, {1, 2, 3}, 4},                            // literal of three
      {{0x04, 1, 2, 3, 4, 5, 0x00, 9}, 3, {1, 2, 3}, 6},             // a literal overflowing the row is cut
      {{0xF9, 0x77, 0x00, 9}, 3, {0x77, 0x77, 0x77}, 2},             // so is a repeat
      {{0x00, 7, 0xFF, 8, 0x80, 0x01, 1, 2}, 5, {7, 8, 8, 1, 2}, 8}, // mixed
  };
  for (const auto& c : cases) {
    std::string path = folder + "pb";
    std::vector<uint8_t> file = c.input;
    file.push_back(0xEE);  // the byte after the row
    imagetest::Spit(path, file);
    for (size_t capacity = 1; capacity <= 9; ++capacity) {
      File f;
      ASSERT_TRUE(f.openForRead(path));
      std::vector<uint8_t> buffer(capacity), row(c.rowBytes, 0xAA);
      BlockReader in(f, buffer.data(), capacity);
      ASSERT_TRUE(DecodePackBitsRow(in, row.data(), c.rowBytes)) << capacity;
      EXPECT_EQ(row, c.row) << "buffer " << capacity;
      ASSERT_TRUE(in.fill());
      EXPECT_EQ(in.take(), file[c.consumed]) << "consumed other than " << c.consumed << " with buffer " << capacity;
    }
  }
}

// Rows of PackBits codes chosen at random, decoded plainly by the rule.
struct CodedRow {
  std::vector<uint8_t> codes;
  std::vector<uint8_t> bytes;  // rowBytes, as the rule decodes the codes
};

CodedRow RandomPackBitsRow(size_t rowBytes, std::mt19937& random) {
  CodedRow row;
  while (row.bytes.size() < rowBytes) {
    const unsigned choice = random() % 10;
    if (choice == 0) {
      row.codes.push_back(0x80);  // nothing
    } else if (choice < 5) {
      const size_t count = random() % 3 ? 1 + random() % 128 : 1 + random() % 8;
      row.codes.push_back(uint8_t(count - 1));
      for (size_t i = 0; i < count; ++i) {
        const uint8_t b = uint8_t(random());
        row.codes.push_back(b);
        row.bytes.push_back(b);
      }
    } else {
      const size_t count = 2 + random() % 127;
      const uint8_t b = random() % 2 ? 0xFF : uint8_t(random());
      row.codes.push_back(uint8_t(1 - int(count)));
      row.codes.push_back(b);
      row.bytes.insert(row.bytes.end(), count, b);
    }
  }
  row.bytes.resize(rowBytes);  // the code that overflows the row is cut
  return row;
}

// A hand-made PackBits TIFF of the rows, `rowsPerStrip` rows a strip, the
// strips back to back; photometric 1 (BlackIsZero) or 0 (WhiteIsZero).
std::vector<uint8_t> PackBitsTiff(int32_t width, const std::vector<CodedRow>& rows, int32_t rowsPerStrip,
                                  uint16_t photometric) {
  imagetest::TiffBuilder b;
  std::vector<uint32_t> offsets;
  for (size_t first = 0; first < rows.size(); first += size_t(rowsPerStrip)) {
    std::vector<uint8_t> strip;
    for (size_t r = first; r < std::min(rows.size(), first + size_t(rowsPerStrip)); ++r)
      strip.insert(strip.end(), rows[r].codes.begin(), rows[r].codes.end());
    offsets.push_back(b.data(strip));
  }
  const std::vector<uint8_t> table = LongTable(offsets);
  b.shortEntry(256, uint16_t(width));
  b.shortEntry(257, uint16_t(rows.size()));
  b.shortEntry(259, 32773);
  b.shortEntry(262, photometric);
  if (offsets.size() == 1) b.longEntry(273, offsets[0]);
  else b.entry(273, 4, uint32_t(offsets.size()), b.data(table));
  b.shortEntry(278, uint16_t(rowsPerStrip));
  return b.bytes();
}

// Random codes in rows of every kind of width, repeated rows among them
// (also across strips), both photometrics: each row as the rule decodes it.
TEST_F(ImageFixture, PackBitsRowsOfAnyCodes) {
  std::mt19937 random(33);
  for (int32_t width : {8, 200, 1001, 2550, 5100}) {
    for (uint16_t photometric : {uint16_t(1), uint16_t(0)}) {
      const size_t rowBytes = size_t(width + 7) / 8;
      std::vector<CodedRow> rows;
      for (int32_t y = 0; y < 150; ++y)
        rows.push_back(y > 0 && random() % 3 == 0 ? rows.back() : RandomPackBitsRow(rowBytes, random));
      imagetest::Spit(folder + "r.tif", PackBitsTiff(width, rows, 7, photometric));
      auto loaded = imagetest::SniffAndLoad(folder + "r.tif");
      ASSERT_TRUE(loaded.ok()) << width;
      EXPECT_EQ(loaded.cutShort, "") << width;
      const size_t stride = size_t(loaded.info.stride);
      for (size_t y = 0; y < rows.size(); ++y) {
        std::vector<uint8_t> expected = rows[y].bytes;
        if (photometric == 0)
          for (uint8_t& b : expected) b = uint8_t(~b);
        if (rowBytes & 1) expected.push_back(0xFF);
        const uint8_t* got = loaded.bytes.data() + y * stride;
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), got)) << "width " << width << " row " << y;
      }
    }
  }
}

// A strip that lies elsewhere in the file, just after a copy of its own
// codes: its row is decoded, not taken for a repeat of the row before
// (whose codes those bytes are not).
TEST_F(ImageFixture, PackBitsRowAfterAJumpIsNotARepeat) {
  const std::vector<uint8_t> rowA = {0x81, 0x11};  // 128 bytes of 0x11
  const std::vector<uint8_t> rowB = {0x81, 0x22};  // 128 bytes of 0x22
  imagetest::TiffBuilder b;
  const uint32_t first = b.data(rowA);
  b.data({0x00, 0x00, 0x00});  // a gap
  b.data(rowB);                // the same codes as the second strip, just before it
  const uint32_t second = b.data(rowB);
  const std::vector<uint8_t> table = LongTable({first, second});
  b.shortEntry(256, 1024);
  b.shortEntry(257, 2);
  b.shortEntry(259, 32773);
  b.entry(273, 4, 2, b.data(table));
  b.shortEntry(278, 1);
  imagetest::Spit(folder + "j.tif", b.bytes());
  auto loaded = imagetest::SniffAndLoad(folder + "j.tif");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.cutShort, "");
  EXPECT_EQ(std::vector<uint8_t>(loaded.bytes.begin(), loaded.bytes.begin() + 128), std::vector<uint8_t>(128, 0x11));
  EXPECT_EQ(std::vector<uint8_t>(loaded.bytes.begin() + 128, loaded.bytes.end()), std::vector<uint8_t>(128, 0x22));
}

TEST_F(ImageFixture, PackBitsRowCutShortByTheFileFails) {
  std::vector<uint8_t> inputs[] = {{}, {0x05, 1, 2}, {0xFD}, {0x80}};
  for (const auto& input : inputs) {
    imagetest::Spit(folder + "pb", input);
    File f;
    ASSERT_TRUE(f.openForRead(folder + "pb"));
    uint8_t buffer[4], row[8];
    BlockReader in(f, buffer, sizeof buffer);
    EXPECT_FALSE(DecodePackBitsRow(in, row, sizeof row));
  }
}

}  // namespace
}  // namespace tessaly
