/*
 * Checks the packing of page rows into PCX codes and the writing of a whole page to a file. Single
 * rows go straight to EncodePcxRow; pages are first made the document's page image, then written
 * by WritePageImageFile and judged by their bytes, by reading them back, or by outside decoders.
 * The document, the display size, and the limits on allocation and file writing are shared global
 * state, so a test sets them before the write and lifts a limit before the next step that must
 * succeed.
 */
#include "document/pcx_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "bench/page_set.h"
#include "document/form_document.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "document/process_globals.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "resources/samples/document_page.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/shown_result.h"

namespace tessaly {
namespace {

using imagetest::ImageFixture;

struct EncodeCase {
  const char* name;
  std::vector<uint8_t> row;
  std::vector<uint8_t> encoded;
};

std::vector<uint8_t> Repeat(size_t n, uint8_t b) { return std::vector<uint8_t>(n, b); }
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(EncodePcxRow, Pieces) {
  // A run mark is 0xC0 plus a count of at most 63. A hundred zeros split into 63 and 37, giving
  // 0xFF 0x00 and 0xE5 0x00. A single byte from 0xC0 up needs a mark of its own, because a reader
  // would take the bare byte for a mark.
  const EncodeCase cases[] = {
      {"white26", Repeat(26, 0xFF), {0xDA, 0xFF}},
      {"hundredZeros", Repeat(100, 0x00), {0xFF, 0x00, 0xE5, 0x00}},
      {"singleLowByte", {0x11, 0x3C, 0x11}, {0x11, 0x3C, 0x11}},
      {"singleHighByte", {0x11, 0xC5, 0x11}, {0x11, 0xC1, 0xC5, 0x11}},
      {"singleC0", {0xC0}, {0xC1, 0xC0}},
      {"singleBF", {0xBF}, {0xBF}},
      {"pairLow", {0x05, 0x05}, {0xC2, 0x05}},
      {"exactly63", Repeat(63, 0xAA), {0xFF, 0xAA}},
      {"64IsPieceAndSingle", Repeat(64, 0x01), {0xFF, 0x01, 0x01}},
      {"64HighIsPieceAndRun", Repeat(64, 0xF0), {0xFF, 0xF0, 0xC1, 0xF0}},
      {"126", Repeat(126, 0x00), {0xFF, 0x00, 0xFF, 0x00}},
      {"runsAcrossWords", Join({Repeat(9, 0xFF), {0x00}, Repeat(17, 0xFF)}), {0xC9, 0xFF, 0x00, 0xD1, 0xFF}},
  };
  for (const auto& c : cases) {
    // The filler 0xEE occurs in none of the expected codes, so a byte that is counted but was not
    // written shows up as a difference.
    std::vector<uint8_t> out(2 * c.row.size() + 1, 0xEE);
    size_t n = EncodePcxRow(c.row.data(), int32_t(c.row.size()), out.data());
    out.resize(n);
    EXPECT_EQ(out, c.encoded) << c.name;
  }
  uint8_t out[2];
  // An empty row gives no codes; out only supplies valid pointers here.
  EXPECT_EQ(EncodePcxRow(out, 0, out), 0u);
}

TEST(EncodePcxRow, WorstCaseIsTwiceTheStride) {
  std::vector<uint8_t> row(300);
  // Alternating 0xC0 and 0xC1 leaves no runs, and each byte needs a mark: 300 bytes become 600. An
  // output buffer must therefore hold twice the row.
  for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(0xC0 + (i & 1));
  std::vector<uint8_t> out(600);
  EXPECT_EQ(EncodePcxRow(row.data(), 300, out.data()), 600u);
}

class PcxWriterTest : public ImageFixture {
protected:
  // Makes `page` the document's page image.
  void install(const MonoPage& page) {
    FormDocument& doc = Doc();
    // The casts limit a page installed this way to 32767 for the width, the height and the stride.
    doc.imageInfo = ImageInfo{kImageTiff, int16_t(page.stride), int16_t(page.width), int16_t(page.height), 1, 1, 0, 0};
    // The block is asked for at exactly the size of the page's bytes, which lets
    // NoPageImageWritesNothing claim one row too many. The handle replaces whatever the document
    // held, so loops that install several pages call ResetFormDocument first.
    doc.pageImage = GlobalAlloc(GMEM_MOVEABLE, uint32_t(page.bits.size()));
    // A movable block is known by its handle, so it is locked to get an address for the copy and
    // unlocked afterwards.
    std::copy(page.bits.begin(), page.bits.end(), LockAs<uint8_t>(doc.pageImage));
    GlobalUnlock(doc.pageImage);
  }
};

TEST_F(PcxWriterTest, HeaderFields) {
  install(MakeBlankPage(1700, 2200));
  // The two resolutions differ so that swapped header fields would be noticed.
  Doc().xDpi = 200;
  Doc().yDpi = 150;
  Process().displayWidth = 1280;
  Process().displayHeight = 1024;
  ASSERT_TRUE(WritePageImageFile(folder + "p.fim"));
  std::vector<uint8_t> f = imagetest::Slurp(folder + "p.fim");
  ASSERT_GE(f.size(), 128u);
  // Header words are stored low byte first.
  auto word = [&](size_t at) { return f[at] | f[at + 1] << 8; };
  EXPECT_EQ(f[0], 0x0A);
  EXPECT_EQ(f[1], 2);
  EXPECT_EQ(f[2], 1);
  EXPECT_EQ(f[3], 1);
  EXPECT_EQ(word(4), 0);
  EXPECT_EQ(word(6), 0);
  // The header keeps the last coordinates and not the sizes: 0x06A3 is 1699 and 0x0897 is 2199.
  EXPECT_EQ(word(8), 0x06A3);
  EXPECT_EQ(word(10), 0x0897);
  EXPECT_EQ(word(12), 200);
  EXPECT_EQ(word(14), 150);
  EXPECT_EQ(f[65], 1);
  // 1700 pixels need 213 bytes, made even as 214.
  EXPECT_EQ(word(66), 214);
  EXPECT_EQ(word(68), 1);
  EXPECT_EQ(word(70), 1280);
  EXPECT_EQ(word(72), 1024);
  // Samples from the palette, the reserved byte and the filler at the end of the header, which
  // stay zero.
  for (size_t i : {16u, 40u, 63u, 64u, 74u, 100u, 127u}) EXPECT_EQ(f[i], 0) << i;
  // A white page: every row one piece of 63, 63, 63 and 25 bytes.
  EXPECT_EQ(f.size(), 128u + 2200u * 8u);
  EXPECT_TRUE(messages.empty());
}

// Written and read back through the sniffer and PCX reader: the same bytes,
// pad bits included.
TEST_F(PcxWriterTest, RoundTripKeepsEveryByte) {
  // The fixed seed makes a failing page come back on the next run.
  std::mt19937 random(5);
  struct Size {
    int32_t width, height, stride;
  } sizes[] = {{1, 1, 2}, {17, 5, 4}, {200, 90, 26}, {850, 1100, 108}, {2550, 80, 320}, {100, 40, 10000}};
  for (const auto& s : sizes) {
    MonoPage page = imagetest::TestPage(s.width, s.height);
    // Only the last size takes this branch: 100 pixels need 14 bytes, so a stride of 10000 has to
    // be asked for explicitly.
    if (s.stride != page.stride) page = MakeBlankPage(s.width, s.height, s.stride);
    // About one byte in five is replaced, which breaks up runs and brings in values that look like
    // run marks.
    for (auto& b : page.bits)
      if (random() % 5 == 0) b = uint8_t(random());
    ResetFormDocument();
    install(page);
    ASSERT_TRUE(WritePageImageFile(folder + "r.fim")) << s.width;
    auto loaded = imagetest::SniffAndLoad(folder + "r.fim");
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.info.stride, s.stride);
    EXPECT_EQ(loaded.bytes, page.bits) << s.width;
  }
}

TEST_F(PcxWriterTest, OtherDecodersSeeTheSamePixels) {
  if (!imagetest::HaveTool("pcxtoppm") || !imagetest::HaveTool("convert")) GTEST_SKIP() << "tools missing";
  // At width 37 the rows end inside a byte, so the pad bits must not reach the decoded pixels.
  for (int32_t width : {37, 200, 850}) {
    MonoPage page = imagetest::TestPage(width, width + 11);
    ResetFormDocument();
    install(page);
    std::string pcx = folder + "o.pcx";
    ASSERT_TRUE(WritePageImageFile(pcx));
    // pcxtoppm produces a colour image, so it is turned to grey and then to bits; -threshold
    // replaces the default dithering, which could move pixels.
    ASSERT_EQ(imagetest::Shell("pcxtoppm '" + pcx + "' 2>/dev/null | ppmtopgm | pgmtopbm -threshold > '" + folder +
                               "n.pbm'"),
              0);
    MonoPage netpbm = imagetest::ReadPbm(folder + "n.pbm");
    ASSERT_EQ(netpbm.width, width);
    EXPECT_EQ(imagetest::DifferingRows(netpbm.bits, netpbm.stride, page), 0) << "pcxtoppm, width " << width;
    // ImageMagick reads one-bit PCX with the opposite polarity to netpbm, so
    // it is asked to agree with its reading of netpbm's PCX of the same page.
    imagetest::WritePbm(folder + "p.pbm", page);
    ASSERT_EQ(imagetest::Shell("ppmtopcx '" + folder + "p.pbm' > '" + folder + "netpbm.pcx' 2>/dev/null"), 0);
    ASSERT_EQ(imagetest::Shell("convert '" + pcx + "' '" + folder + "ours.pbm' 2>/dev/null"), 0);
    ASSERT_EQ(imagetest::Shell("convert '" + folder + "netpbm.pcx' '" + folder + "theirs.pbm' 2>/dev/null"), 0);
    MonoPage ours = imagetest::ReadPbm(folder + "ours.pbm"), theirs = imagetest::ReadPbm(folder + "theirs.pbm");
    ASSERT_EQ(ours.width, width);
    EXPECT_EQ(imagetest::DifferingRows(ours.bits, ours.stride, theirs), 0) << "ImageMagick, width " << width;
  }
}

// The rule written out plainly, byte by byte: maximal runs of one byte cut
// into pieces of at most 63; a piece of one byte below 0xC0 is the byte
// itself, every other piece 0xC0 + its length and the byte.
std::vector<uint8_t> PlainEncodedRow(const uint8_t* row, size_t n) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < n;) {
    // The count has six bits in the mark, hence the cap at 63; a longer run goes on as a new piece
    // in the next pass.
    size_t length = 1;
    while (i + length < n && row[i + length] == row[i] && length < 63) ++length;
    if (length == 1 && row[i] < 0xC0) {
      out.push_back(row[i]);
    } else {
      out.push_back(uint8_t(0xC0 + length));
      out.push_back(row[i]);
    }
    i += length;
  }
  return out;
}

TEST(EncodePcxRow, RowsOfManyKindsAsThePlainRule) {
  std::mt19937 random(11);
  // 0xFF is repeated to make white the commonest choice, and 0xBF, 0xC0 and 0xC1 lie on both sides
  // of the value where a single byte starts to need a mark.
  const uint8_t alphabet[] = {0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xC1, 0xBF, 0x7E, 0xFE};
  for (int trial = 0; trial < 3000; ++trial) {
    const size_t n = 1 + random() % 700;
    std::vector<uint8_t> row(n);
    for (size_t i = 0; i < n;) {
      // Stretches of one byte of every length (runs over 63, and over 64
      // bytes of the row), or bytes at random.
      const uint8_t b = random() % 3 ? alphabet[random() % std::size(alphabet)] : uint8_t(random());
      // Three stretches in four are 1 to 8 bytes long, the others up to 200, cut at the end of the
      // row. Neighbours may draw the same byte and merge into a longer run, which is harmless as
      // both encoders see only the finished row.
      const size_t length = std::min(n - i, size_t(random() % 4 ? 1 + random() % 8 : 1 + random() % 200));
      std::fill_n(row.begin() + ptrdiff_t(i), length, b);
      i += length;
    }
    std::vector<uint8_t> out(2 * n, 0xEE);
    out.resize(EncodePcxRow(row.data(), int32_t(n), out.data()));
    ASSERT_EQ(out, PlainEncodedRow(row.data(), n)) << "trial " << trial << ", " << n << " bytes";
  }
}

// The image files of the benchmark pages (a blank form, text, text with a
// scan's speckle, at 300 and 600 dpi): every byte as the plain rule gives
// it, row after row behind the header.
TEST_F(PcxWriterTest, PageSetFilesAreThePlainRulesBytes) {
  Process().displayWidth = 1280;
  Process().displayHeight = 1024;
  for (const auto& [name, page] : bench::PageSet()) {
    InstallPageInDocument(page, 300);
    ASSERT_TRUE(WritePageImageFile(folder + "page.fim")) << name;
    const std::vector<uint8_t> file = imagetest::Slurp(folder + "page.fim");
    ASSERT_GE(file.size(), 128u) << name;
    // The header is copied from the file itself, so only the codes behind it are compared;
    // HeaderFields covers the header.
    std::vector<uint8_t> expected(file.begin(), file.begin() + 128);
    for (int32_t y = 0; y < page.height; ++y) {
      // Each row is encoded on its own over the full stride, so runs stop at the row's end and pad
      // bytes are coded too.
      const std::vector<uint8_t> row = PlainEncodedRow(page.bits.data() + size_t(y) * page.stride, size_t(page.stride));
      expected.insert(expected.end(), row.begin(), row.end());
    }
    EXPECT_TRUE(file == expected) << name << ": " << file.size() << " bytes written, " << expected.size() << " expected";
  }
}

TEST_F(PcxWriterTest, NetpbmDecodesThePageSetToItsPixels) {
  if (!imagetest::HaveTool("pcxtoppm")) GTEST_SKIP() << "netpbm is not installed";
  for (const auto& [name, page] : bench::PageSet()) {
    InstallPageInDocument(page, 300);
    ASSERT_TRUE(WritePageImageFile(folder + "page.pcx")) << name;
    MonoPage netpbm = imagetest::ReadPcxWithNetpbm(folder + "page.pcx");
    ASSERT_EQ(netpbm.width, page.width) << name;
    EXPECT_EQ(imagetest::DifferingRows(netpbm.bits, netpbm.stride, page), 0) << name;
  }
}

TEST_F(PcxWriterTest, CannotCreate) {
  install(MakeBlankPage(64, 8));
  std::string path = folder + "no/such/folder/x.fim";
  // Shown puts up the message carried by the result, as a caller would; without it messages would
  // stay empty.
  EXPECT_FALSE(testing::Shown(WritePageImageFile(path)));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can not open " + path + " File!");
  EXPECT_EQ(messages[0].style, MB_ICONEXCLAMATION);
}

// The writer shows nothing itself: each failure comes back as its code with
// the message for the caller to show.
TEST_F(PcxWriterTest, FailuresAreReportedNotShown) {
  install(MakeBlankPage(64, 8));
  const std::string nowhere = folder + "no/such/folder/x.fim";
  EXPECT_EQ(WritePageImageFile(nowhere).code, SaveCode::CannotCreate);
  EXPECT_EQ(WritePageImageFile(nowhere).message.insert, nowhere);
  SetGlobalAllocLimit(1000);
  EXPECT_EQ(WritePageImageFile(folder + "x.fim").code, SaveCode::NoMemory);
  // The two limits are lifted differently: 0 removes the allocation limit, while the file limit
  // needs -1, since 0 there means that not even one byte can be written.
  SetGlobalAllocLimit(0);
  // 100 bytes is less than the 128-byte header, so the disk error comes at the very start of the
  // file.
  SetFileWriteLimit(100);
  EXPECT_EQ(WritePageImageFile(folder + "x.fim").code, SaveCode::DiskError);
  SetFileWriteLimit(-1);
  const SaveResult written = WritePageImageFile(folder + "x.fim");
  EXPECT_TRUE(written.ok());
  EXPECT_FALSE(written.message);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PcxWriterTest, NoPageImageWritesNothing) {
  EXPECT_FALSE(testing::Shown(WritePageImageFile(folder + "x.fim")));
  EXPECT_FALSE(imagetest::Exists(folder + "x.fim"));
  EXPECT_EQ(messages.size(), 1u);
  install(MakeBlankPage(64, 8));
  // 64 pixels take 8 bytes, so the block has 8 x 8 = 64 bytes, while 9 rows would need 72.
  Doc().imageInfo.height = 9;  // more rows than the block holds
  messages.clear();
  EXPECT_FALSE(WritePageImageFile(folder + "x.fim"));
  EXPECT_FALSE(imagetest::Exists(folder + "x.fim"));
}

TEST_F(PcxWriterTest, NoMemoryForTheBuffer) {
  install(MakeBlankPage(64, 8));
  // The limit is set after install, so that it bears on the writer's own allocation.
  SetGlobalAllocLimit(1000);
  EXPECT_FALSE(testing::Shown(WritePageImageFile(folder + "x.fim")));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Not enough memory!");
  EXPECT_EQ(messages[0].style, MB_ICONSTOP);
  EXPECT_FALSE(imagetest::Exists(folder + "x.fim"));
}

TEST_F(PcxWriterTest, DiskFullAtEveryStageRemovesTheFile) {
  install(imagetest::TestPage(850, 1100));
  ASSERT_TRUE(WritePageImageFile(folder + "full.fim"));
  int64_t size = int64_t(imagetest::Slurp(folder + "full.fim").size());
  // The limits stop the write before the first byte, inside the header, right behind it, after 16
  // KB of file, halfway, and one byte short of the full size measured above. Wherever it stops, no
  // partial file may remain.
  for (int64_t limit : {int64_t(0), int64_t(100), int64_t(128), int64_t(16384), size / 2, size - 1}) {
    messages.clear();
    SetFileWriteLimit(limit);
    EXPECT_FALSE(testing::Shown(WritePageImageFile(folder + "x.fim"))) << limit;
    // Lifted before the ASSERT below, which would leave the test with the limit still set.
    SetFileWriteLimit(-1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Not enough disk space or disk error!");
    EXPECT_EQ(messages[0].style, MB_ICONSTOP);
    EXPECT_FALSE(imagetest::Exists(folder + "x.fim"));
  }
}

// Keeps the reported percentages in order and ignores the start and end of the operation.
struct RecordingSink : LongOperationSink {
  std::vector<int> percents;
  void begin(uint16_t) override {}
  void progress(int percent) override { percents.push_back(percent); }
  void end() override {}
};

TEST_F(PcxWriterTest, ProgressPerChunkCappedAt100) {
  // 2550 pixels have a stride of 320, and 16,384 / 320 gives 51 rows a chunk. The percentage
  // counts whole chunks: 153 rows are three, giving 33, 66 and 100, while 120 rows hold two,
  // giving 50 and 100, and the 18 rows left over add no entry.
  struct Case {
    int32_t height;
    std::vector<int> percents;
  } cases[] = {
      {20, {100}},                // fewer rows than one chunk (51 rows of 320 bytes)
      {51, {100}},                // exactly one chunk
      {120, {50, 100}},           // 51 + 51 + 18: the last chunk stays at 100
      {153, {33, 66, 100}},
  };
  for (const auto& c : cases) {
    ResetFormDocument();
    install(MakeBlankPage(2550, c.height));
    RecordingSink sink;
    SetLongOperationSink(&sink);
    ASSERT_TRUE(WritePageImageFile(folder + "p.fim"));
    SetLongOperationSink(nullptr);
    EXPECT_EQ(sink.percents, c.percents) << c.height;
  }
}

}  // namespace
}  // namespace tessaly
