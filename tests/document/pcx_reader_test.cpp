#include "document/pcx_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bench/page_set.h"
#include "document/form_document.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "document/pcx_header.h"
#include "document/pcx_writer.h"
#include "platform/base/global_memory.h"
#include "resources/samples/document_page.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using imagetest::ImageFixture;

// A PCX header for `width` x `height` with `bpl` bytes per line, then `data`.
std::vector<uint8_t> PcxFile(int32_t width, int32_t height, uint16_t bpl, const std::vector<uint8_t>& data) {
  PcxHeader h;
  h.version = 5;
  h.encoding = 1;
  h.bitsPerPixel = 1;
  h.xmax = uint16_t(width - 1);
  h.ymax = uint16_t(height - 1);
  h.planes = 1;
  h.bytesPerLine = bpl;
  std::vector<uint8_t> out(kPcxHeaderSize);
  EncodePcxHeader(h, out);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST_F(ImageFixture, NetpbmPcxFilesDecodeToTheirPixels) {
  if (!imagetest::HaveTool("ppmtopcx")) GTEST_SKIP() << "netpbm is not installed";
  struct Size {
    int32_t width, height;
  } sizes[] = {{37, 5}, {200, 60}, {201, 33}, {8, 1}, {850, 1100}};
  for (const auto& s : sizes) {
    MonoPage page = imagetest::TestPage(s.width, s.height);
    imagetest::WritePbm(folder + "p.pbm", page);
    ASSERT_EQ(imagetest::Shell("ppmtopcx '" + folder + "p.pbm' > '" + folder + "p.pcx' 2>/dev/null"), 0);
    auto loaded = imagetest::SniffAndLoad(folder + "p.pcx");
    ASSERT_TRUE(loaded.ok()) << s.width;
    EXPECT_EQ(loaded.info.width, s.width);
    EXPECT_EQ(loaded.info.height, s.height);
    EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, page), 0) << s.width;
    int32_t bpl = (s.width + 7) / 8;  // ppmtopcx writes no pad byte
    EXPECT_EQ(loaded.info.stride, (bpl + 1) & ~1);
    if (bpl & 1) {
      for (int32_t y = 0; y < s.height; ++y) ASSERT_EQ(loaded.bytes[size_t(y) * loaded.info.stride + bpl], 0xFF);
    }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(ImageFixture, PcxRunContinuesIntoTheNextRow) {
  // 24 pixels, 3 bytes a row, stride 4. Row 0: literal 0x11, then a run of
  // five 0x00 of which 2 finish row 0 and 3 start row 1... and row 1 ends
  // with a literal 0x22 after them, minus the one carried: see below.
  std::vector<uint8_t> data = {0x11, 0xC5, 0x00, 0x22, 0xC1, 0xC7};
  // row 0: 11 00 00 | row 1: 00 00 00 | row 2: 22 C7 ... needs a third byte
  data.push_back(0x33);
  imagetest::Spit(folder + "r.pcx", PcxFile(24, 3, 3, data));
  auto loaded = imagetest::SniffAndLoad(folder + "r.pcx");
  ASSERT_TRUE(loaded.ok());
  std::vector<uint8_t> expected = {0x11, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x22, 0xC7, 0x33, 0xFF};
  EXPECT_EQ(loaded.bytes, expected);
}

TEST_F(ImageFixture, PcxRunAtRowEndNeedingThreeGivesTwoToTheNextRow) {
  // 32 pixels, 4 bytes a row: one literal then 0xC5 0x00 needs 3 more bytes.
  std::vector<uint8_t> data = {0x7E, 0xC5, 0x00, 0xC2, 0x55};
  imagetest::Spit(folder + "r.pcx", PcxFile(32, 2, 4, data));
  auto loaded = imagetest::SniffAndLoad(folder + "r.pcx");
  ASSERT_TRUE(loaded.ok());
  std::vector<uint8_t> expected = {0x7E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x55, 0x55};
  EXPECT_EQ(loaded.bytes, expected);
}

TEST_F(ImageFixture, PcxRunLongerThanSeveralRowsAndZeroLengthRuns) {
  std::vector<uint8_t> data = {0xC0, 0x99, 0xFF, 0x0F};  // nothing, then 63 x 0x0F
  imagetest::Spit(folder + "r.pcx", PcxFile(16, 30, 2, data));
  auto loaded = imagetest::SniffAndLoad(folder + "r.pcx");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.bytes, std::vector<uint8_t>(60, 0x0F));
}

TEST_F(ImageFixture, PcxWideLinesKeepTheirStride) {
  // 16 pixels in 6 bytes per line: all six bytes land in each row.
  std::vector<uint8_t> data = {0xC6, 0x12, 0xC6, 0x34};
  imagetest::Spit(folder + "w.pcx", PcxFile(16, 2, 6, data));
  auto loaded = imagetest::SniffAndLoad(folder + "w.pcx");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.info.stride, 6);
  EXPECT_EQ(loaded.bytes, std::vector<uint8_t>({0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x34, 0x34, 0x34, 0x34, 0x34, 0x34}));
}

TEST_F(ImageFixture, PcxLinesLongerThanAThirdOfTheBuffer) {
  // 6,000 bytes a line: more than 16,384 / 3, with rows straddling blocks.
  MonoPage page = MakeBlankPage(32000, 12, 6000);
  Speckle(page, 3, 5000);
  HorizontalLine(page, 0, 31999, 5, 2);
  page.bits[5999] = 0x12;  // beyond the width: kept as stored
  imagetest::Spit(folder + "big.pcx", imagetest::SimplePcx(page));
  auto loaded = imagetest::SniffAndLoad(folder + "big.pcx");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.bytes, page.bits);
}

// Data ending before the last row: the rows before it load, that row and
// the rest are paper, and the load says the file was cut.
TEST_F(ImageFixture, PcxDataEndingEarlyLoadsWhatItHolds) {
  MonoPage page = imagetest::TestPage(200, 30);
  std::vector<uint8_t> file = imagetest::SimplePcx(page);
  file.resize(file.size() - 1);
  imagetest::Spit(folder + "t.pcx", file);
  auto loaded = imagetest::SniffAndLoad(folder + "t.pcx");
  EXPECT_EQ(loaded.sniff, 0);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.cutShort, folder + "t.pcx");
  MonoPage held = page;
  held.height = 29;
  held.bits.resize(size_t(page.stride) * 29);
  EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, held), 0);
  const size_t last = size_t(loaded.info.stride) * 29;
  EXPECT_TRUE(std::all_of(loaded.bytes.begin() + std::ptrdiff_t(last), loaded.bytes.end(), [](uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(messages.empty());  // the warning is the caller's, once the page is shown
}

// The bytes of `rows` rows of `bpl` bytes coded as one stream, runs going
// on from row to row, the pieces chosen at random: literals where allowed,
// runs of any length up to the rest of the stretch of equal bytes, and
// pieces of nothing (0xC0 and any byte) here and there.
std::vector<uint8_t> StreamCodes(const std::vector<uint8_t>& bytes, std::mt19937& random) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t value = bytes[i];
    size_t same = 1;
    while (i + same < bytes.size() && bytes[i + same] == value && same < 63) ++same;
    const unsigned choice = random() % 16;
    if (choice == 0) {
      out.push_back(0xC0);
      out.push_back(uint8_t(random()));
    } else if (value < 0xC0 && choice < 4) {
      out.push_back(value);
      ++i;
    } else {
      const size_t count = choice < 8 ? same : 1 + random() % same;
      out.push_back(uint8_t(0xC0 + count));
      out.push_back(value);
      i += count;
    }
  }
  return out;
}

// Rows of many kinds: white, repeating the row before, long runs of one
// byte going on into the next row, and bytes at random (many of them with
// the two top bits set, so that values look like run marks).
std::vector<uint8_t> MixedRows(size_t bpl, size_t rows, std::mt19937& random) {
  std::vector<uint8_t> bytes(bpl * rows);
  for (size_t r = 0; r < rows; ++r) {
    uint8_t* row = bytes.data() + r * bpl;
    switch (random() % 5) {
      case 0: std::fill_n(row, bpl, 0xFF); break;
      case 1:
        if (r > 0) {
          std::copy_n(row - bpl, bpl, row);
          break;
        }
        [[fallthrough]];
      case 2: std::fill_n(row, bpl, uint8_t(random() % 2 ? 0xFF : 0xC3)); break;
      default:
        for (size_t i = 0; i < bpl; ++i) row[i] = random() % 3 ? uint8_t(0xC0 | random()) : uint8_t(random());
    }
  }
  return bytes;
}

// Streams decode to their rows whatever the pieces, through every path of
// the decoder: rows without a pad byte (one stream) and with one (odd bytes
// per line), pages larger than the read buffer, runs across rows.
TEST_F(ImageFixture, PcxStreamsOfAnyPiecesDecodeToTheirRows) {
  std::mt19937 random(21);
  const struct {
    int32_t width, height;
    uint16_t bpl;
  } sizes[] = {{16, 700, 2}, {200, 400, 26}, {2550, 120, 320}, {2550, 60, 319}, {197, 300, 25}, {5100, 40, 638}};
  for (const auto& size : sizes) {
    for (int trial = 0; trial < 4; ++trial) {
      const std::vector<uint8_t> bytes = MixedRows(size.bpl, size_t(size.height), random);
      imagetest::Spit(folder + "s.pcx", PcxFile(size.width, size.height, size.bpl, StreamCodes(bytes, random)));
      auto loaded = imagetest::SniffAndLoad(folder + "s.pcx");
      ASSERT_TRUE(loaded.ok()) << size.width << " trial " << trial;
      EXPECT_EQ(loaded.cutShort, "") << size.width << " trial " << trial;
      const size_t stride = size_t(loaded.info.stride);
      ASSERT_EQ(stride, size_t((size.bpl + 1) & ~1));
      for (int32_t y = 0; y < size.height; ++y) {
        const uint8_t* got = loaded.bytes.data() + size_t(y) * stride;
        ASSERT_TRUE(std::equal(got, got + size.bpl, bytes.begin() + ptrdiff_t(size_t(y) * size.bpl)))
            << "width " << size.width << " trial " << trial << " row " << y;
        if (stride > size.bpl) {
          ASSERT_EQ(got[size.bpl], 0xFF) << "pad of row " << y;
        }
      }
    }
  }
}

// A row whose codes are the same bytes as the codes just before it is the
// row before again only when that row was one of its own: here row 1 is
// finished by a run from row 0, and row 2's codes repeat row 1's own.
TEST_F(ImageFixture, PcxRowRepeatingTheCodesOfAPartRow) {
  const std::vector<uint8_t> data = {0xC6, 0xAA, 0x11, 0x22, 0x11, 0x22, 0x33, 0x44};
  imagetest::Spit(folder + "r.pcx", PcxFile(32, 3, 4, data));
  auto loaded = imagetest::SniffAndLoad(folder + "r.pcx");
  ASSERT_TRUE(loaded.ok());
  const std::vector<uint8_t> expected = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0x11, 0x22, 0x11, 0x22, 0x33, 0x44};
  EXPECT_EQ(loaded.bytes, expected);
  EXPECT_EQ(loaded.cutShort, "");
}

TEST_F(ImageFixture, PageSetReadsBackAsWritten) {
  for (const auto& [name, page] : bench::PageSet()) {
    InstallPageInDocument(page, 300);
    ASSERT_TRUE(WritePageImageFile(folder + "page.fim")) << name;
    auto loaded = imagetest::SniffAndLoad(folder + "page.fim");
    ASSERT_TRUE(loaded.ok()) << name;
    EXPECT_EQ(loaded.cutShort, "") << name;
    EXPECT_TRUE(loaded.bytes == page.bits) << name;
  }
}

TEST_F(ImageFixture, ReadPcxCodes) {
  MonoPage page = imagetest::TestPage(16, 4);
  imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(page));
  ImageInfo info;
  ASSERT_EQ(SniffImageFile(folder + "p.pcx", info), 0);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_EQ(ReadPcx(folder + "absent.pcx", block, info), 801);
  ImageInfo taller = info;
  taller.height = 5;
  EXPECT_EQ(ReadPcx(folder + "p.pcx", block, taller), 811);  // header and info disagree
  SetGlobalAllocLimit(1000);
  EXPECT_EQ(ReadPcx(folder + "p.pcx", block, info), 1);  // no 16 KB read buffer
  SetGlobalAllocLimit(0);
  EXPECT_EQ(ReadPcx(folder + "p.pcx", block, info), 0);
  GlobalFree(block);
}

}  // namespace
}  // namespace tessaly
