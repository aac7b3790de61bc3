/*
 * Checks that one-bit BMP files load as the page they were made from, whatever their header,
 * palette order, row order or padding. Files come from outside tools or from SimpleBmp, whose
 * bytes are then changed in place. Most tests write the file to the fixture's folder, load it
 * through SniffAndLoad and compare the rows with the source page. The last one calls ReadBmp
 * directly for its result codes, after sniffing has filled the image record it needs.
 */
#include "document/bmp_reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include "document/form_document.h"
#include "document/image_sniffer.h"
#include "platform/base/byte_io.h"
#include "platform/base/global_memory.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using imagetest::ImageFixture;

struct ToolCase {
  const char* name;
  const char* command;  // %s = the PBM, %o = the BMP; may go through PNG
  // Makes the test framework print the name of a failing case instead of its raw bytes.
  friend void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }
};

class BmpFromTools : public ImageFixture, public ::testing::WithParamInterface<ToolCase> {};

// Puts the quoted paths in place of each placeholder. The shell joins quoted and plain text, so
// %o.png turns into '/x/p.bmp'.png, a file next to the BMP. The search starts from the beginning
// each time, so a path must not itself contain a placeholder or the loop would not end.
std::string Expand(std::string command, const std::string& pbm, const std::string& out) {
  for (size_t at; (at = command.find("%s")) != std::string::npos;) command.replace(at, 2, "'" + pbm + "'");
  for (size_t at; (at = command.find("%o")) != std::string::npos;) command.replace(at, 2, "'" + out + "'");
  return command;
}

TEST_P(BmpFromTools, DecodeToTheirPixels) {
  if (!imagetest::HaveTool("convert") || !imagetest::HaveTool("ppmtobmp")) GTEST_SKIP() << "tools missing";
  // The widths cover different padding. BMP rows fill up to 4 bytes and page rows to 2: 37 pixels
  // take 8 and 6 bytes, 200 take 28 and 26, and 851 take 108 in both.
  for (int32_t width : {37, 200, 851}) {
    MonoPage page = imagetest::TestPage(width, width / 2 + 3);
    std::string pbm = folder + "p.pbm", bmp = folder + "p.bmp";
    imagetest::WritePbm(pbm, page);
    ASSERT_EQ(imagetest::Shell(Expand(GetParam().command, pbm, bmp) + " 2>/dev/null"), 0);
    auto loaded = imagetest::SniffAndLoad(bmp);
    ASSERT_TRUE(loaded.ok()) << width;
    EXPECT_EQ(loaded.info.stride, MonochromeStride(width));
    EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, page), 0) << width;
  }
  // A page that loads must not bring up a message on the way.
  EXPECT_TRUE(messages.empty());
}

// The white-first case takes a detour: it writes a two-pixel palette picture, white then black,
// builds a PNG with that palette and converts the PNG. The other cases go straight from the PBM to
// the BMP.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpFromTools,
    ::testing::Values(
        ToolCase{"imageMagickBmp3BlackFirst", "convert %s -type bilevel BMP3:%o"},
        ToolCase{"imageMagickV5Header", "convert %s -type bilevel BMP:%o"},
        ToolCase{"imageMagickOs2Header", "convert %s -type bilevel BMP2:%o"},
        ToolCase{"imageMagickWhiteFirst",
                 "printf 'P3\\n2 1\\n255\\n255 255 255 0 0 0\\n' > %o.pal && ppmtoppm < %s > %o.ppm && "
                 "pnmtopng -palette=%o.pal %o.ppm > %o.png && convert %o.png BMP3:%o"},
        ToolCase{"netpbm", "ppmtobmp -bpp=1 %s > %o"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFixture, PaletteOrderDecidesInversion) {
  MonoPage page = imagetest::TestPage(40, 9);
  // The file has 54 bytes of headers, then two palette entries of four bytes at 54 and 58, and the
  // rows from 62 on. The offsets used below rest on this layout.
  std::vector<uint8_t> blackFirst = imagetest::SimpleBmp(page);
  std::vector<uint8_t> whiteFirst = blackFirst;
  // Swap the palette and invert the stored bits: the same picture.
  ByteWriter(whiteFirst, 54).u32(0x00FFFFFF);
  ByteWriter(whiteFirst, 58).u32(0x00000000);
  for (size_t i = 62; i < whiteFirst.size(); ++i) whiteFirst[i] = uint8_t(~whiteFirst[i]);
  imagetest::Spit(folder + "b.bmp", blackFirst);
  imagetest::Spit(folder + "w.bmp", whiteFirst);
  auto black = imagetest::SniffAndLoad(folder + "b.bmp");
  auto white = imagetest::SniffAndLoad(folder + "w.bmp");
  ASSERT_TRUE(black.ok() && white.ok());
  EXPECT_EQ(imagetest::DifferingRows(black.bytes, black.info.stride, page), 0);
  // The full bytes are compared, so the padding must come out the same for both palette orders as
  // well.
  EXPECT_EQ(black.bytes, white.bytes);
  // Colour 0 counts as black only when blue, green and red are all 0.
  ByteWriter(blackFirst, 54).u32(0x00000100);  // green 1
  imagetest::Spit(folder + "g.bmp", blackFirst);
  auto greenish = imagetest::SniffAndLoad(folder + "g.bmp");
  ASSERT_TRUE(greenish.ok());
  // The stored bits are those of the black-first file. With colour 0 no longer black they are
  // taken the other way round, so the first byte comes out inverted.
  EXPECT_EQ(greenish.bytes[0], uint8_t(~black.bytes[0]));
}

TEST_F(ImageFixture, TopDownBmpRowsComeInFileOrder) {
  MonoPage page = imagetest::TestPage(40, 9);
  std::vector<uint8_t> file = imagetest::SimpleBmp(page);
  // The height is at offset 22, and a negative one says that the first stored row is the top one.
  ByteWriter(file, 22).i32(-9);
  // Store the rows top first.
  std::vector<uint8_t> rows(file.begin() + 62, file.end());
  // A stored row of 40 pixels takes 8 bytes, and row 0 is now read from offset 64 of the old rows.
  // They are read from a copy, because reversing them in place would overwrite rows still to be
  // moved.
  for (int32_t y = 0; y < 9; ++y) std::copy_n(rows.begin() + (8 - y) * 8, 8, file.begin() + 62 + y * 8);
  imagetest::Spit(folder + "t.bmp", file);
  auto loaded = imagetest::SniffAndLoad(folder + "t.bmp");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, page), 0);
}

// Pages large enough for several reads, in every layout: stored rows as
// long as a page row (2550 pixels: 320 bytes both) and longer (5100 pixels:
// 640 stored, 638 a page row; 40 pixels: 8 and 6), bottom-up and top-down,
// black or white first in the palette.
TEST_F(ImageFixture, BmpPagesInEveryLayout) {
  const struct {
    int32_t width, height;
  } sizes[] = {{2550, 900}, {5100, 450}, {40, 9000}, {5100, 1}};
  for (const auto& size : sizes) {
    MonoPage page = imagetest::TestPage(size.width, size.height);
    Speckle(page, 5, size.width * size.height / 50);
    for (bool topDown : {false, true}) {
      for (bool whiteFirst : {false, true}) {
        // Built anew for each layout, since the changes below are made in the file itself and
        // would otherwise add up.
        std::vector<uint8_t> file = imagetest::SimpleBmp(page);
        // Rounds up to whole 32-bit units: (2550 + 31) / 32 is 80, which gives 320 bytes, and 5100
        // pixels give 640.
        const size_t rowBytes = size_t(size.width + 31) / 32 * 4;
        if (topDown) {
          ByteWriter(file, 22).i32(-size.height);
          std::vector<uint8_t> rows(file.begin() + 62, file.end());
          for (int32_t y = 0; y < size.height; ++y)
            std::copy_n(rows.begin() + ptrdiff_t(size_t(size.height - 1 - y) * rowBytes), rowBytes,
                        file.begin() + 62 + ptrdiff_t(size_t(y) * rowBytes));
        }
        if (whiteFirst) {
          ByteWriter(file, 54).u32(0x00FFFFFF);
          ByteWriter(file, 58).u32(0x00000000);
          for (size_t i = 62; i < file.size(); ++i) file[i] = uint8_t(~file[i]);
        }
        imagetest::Spit(folder + "l.bmp", file);
        auto loaded = imagetest::SniffAndLoad(folder + "l.bmp");
        ASSERT_TRUE(loaded.ok()) << size.width;
        EXPECT_EQ(loaded.cutShort, "") << size.width;
        // Stricter than counting rows: the padding bits and the total length have to match the
        // page as well.
        EXPECT_EQ(loaded.bytes, page.bits) << size.width << " x " << size.height << (topDown ? " top-down" : "")
                                           << (whiteFirst ? " white first" : "");
      }
    }
  }
}

// Where the rows are: bfSize and bfOffBits in agreement, disagreeing and
// pointing outside the file.
struct PlacementCase {
  const char* name;
  // Together with the next field this places the header values. The true size is 62 + 9 * 8 = 134
  // bytes, so -134 stores a 0.
  int64_t bfSizeChange;     // added to the true file size
  int64_t bfOffBitsChange;  // added to 62
  size_t trailingBytes;     // zeros appended to the file
  bool loads;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class BmpPlacement : public ImageFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(BmpPlacement, LoadsOrFails) {
  const PlacementCase& c = GetParam();
  MonoPage page = imagetest::TestPage(40, 9);
  std::vector<uint8_t> file = imagetest::SimpleBmp(page);
  // Taken before the extra bytes are added, so these count in bfSize only if the case adds them
  // there.
  uint32_t trueSize = uint32_t(file.size());
  file.resize(file.size() + c.trailingBytes, 0);
  // The sum is made in 64 bits, so that a large or negative change does not overflow on the way.
  // The largest case gives 134 + 0x7FFFFFFF, which still fits the unsigned field.
  ByteWriter(file, 2).u32(uint32_t(int64_t(trueSize) + c.bfSizeChange));
  ByteWriter(file, 10).u32(uint32_t(62 + c.bfOffBitsChange));
  imagetest::Spit(folder + "p.bmp", file);
  auto loaded = imagetest::SniffAndLoad(folder + "p.bmp");
  // Sniffing succeeds even for the files that fail, so the refusal has to come from the load that
  // follows.
  EXPECT_EQ(loaded.sniff, 0);
  EXPECT_EQ(loaded.ok(), c.loads);
  if (c.loads) {
    EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, page), 0);
    EXPECT_TRUE(messages.empty());
  } else {
    // Comparing the whole list also makes sure that the failure is reported once and not by
    // several layers.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Can not open " + folder + "p.bmp File!"});
  }
}

// In the padded file, counting the 72 bytes of rows back from bfSize, 136, would start them at 64,
// two bytes late, so bfOffBits with its 62 has to win. The two failing cases have an unusable
// bfSize as well as a bfOffBits of 58 or 32, which lies before the rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpPlacement,
    ::testing::Values(PlacementCase{"agreeing", 0, 0, 0, true},
                      PlacementCase{"offBitsIgnoredWhenUnusable", 0, -62, 0, true},
                      PlacementCase{"paddedFileFollowsOffBits", 2, 0, 2, true},
                      PlacementCase{"trailingBytesNotCounted", 0, 0, 5, true},
                      // bfSize places no rows: bfOffBits does
                      PlacementCase{"bfSizeZero", -int64_t(134), 0, 0, true},
                      PlacementCase{"bfSizeBeforeHeader", -100, 0, 0, true},
                      PlacementCase{"bfSizePastEnd", 1, 0, 0, true},
                      PlacementCase{"bfSizeHuge", 0x7FFFFFFF, 0, 0, true},
                      PlacementCase{"bfSizeZeroOffBitsInThePalette", -int64_t(134), -4, 0, false},
                      PlacementCase{"bfSizePastEndOffBitsInTheHeader", 1, -30, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFixture, ReadBmpCodes) {
  MonoPage page = imagetest::TestPage(16, 4);
  imagetest::Spit(folder + "p.bmp", imagetest::SimpleBmp(page));
  ImageInfo info;
  ASSERT_EQ(SniffImageFile(folder + "p.bmp", info), 0);
  EXPECT_EQ(Doc().xDpi, 300);
  // Exactly the page's size: 16 pixels take 2 bytes a row, and there are 4 rows.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_EQ(ReadBmp(folder + "absent.bmp", block, info), 801);
  ImageInfo wider = info;
  // The record now claims one pixel more than the 16 in the file, and 17 pixels need a stride of
  // 4. The call is refused with 811.
  wider.width = 17;
  wider.stride = 4;
  EXPECT_EQ(ReadBmp(folder + "p.bmp", block, wider), 811);
  SetGlobalAllocLimit(1000);
  EXPECT_EQ(ReadBmp(folder + "p.bmp", block, info), 1);
  SetGlobalAllocLimit(0);
  // With the limit lifted, the call that just returned 1 succeeds with the same block, so the
  // failures before it left the block usable.
  EXPECT_EQ(ReadBmp(folder + "p.bmp", block, info), 0);
  GlobalFree(block);
}

}  // namespace
}  // namespace tessaly
