/*
 * Checks how an image file is judged by its first bytes and header before any pixels are loaded. A
 * test builds a header in memory, sniff() writes it to a file in the fixture's folder, and the
 * sniffer returns a code and fills `info`. Code 0 accepts the file, 1 means it is not a one-bit
 * image and shows a message, 802 means an invalid format, and 800 and 801 mean that no file could
 * be read. An accepted file may also set the resolution in Doc(), which is shared state, so tests
 * put known values there first.
 */
#include "document/image_sniffer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "document/form_document.h"
#include "document/pcx_header.h"
#include "platform/base/byte_io.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using imagetest::ImageFixture;

// `info` is a member, so what one sniff leaves in it is still there at the next. Some tests rely
// on that to see which fields the sniffer keeps; others reset it between cases.
class SnifferTest : public ImageFixture {
protected:
  int16_t sniff(const std::vector<uint8_t>& bytes, const char* name = "file") {
    std::string path = folder + name;
    imagetest::Spit(path, bytes);
    return imagetest::SniffAndShow(path, info);
  }
  ImageInfo info;
};

const std::string kNotLineArt = "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!";

// PCX is known by a single byte, the other kinds need their full signature: a lone 'U' or no bytes
// at all is unknown, and so is "bm" in lower case.
TEST(KindFromFirstBytes, RecognisesTheFourKinds) {
  struct Case {
    std::vector<uint8_t> bytes;
    ImageKind kind;
  } cases[] = {
      {{'I', 'I', 42, 0}, kImageTiff}, {{'M', 'M', 0, 42}, kImageUnknown},  // Motorola order is not read
      {{0x0A}, kImagePcx},             {{'B', 'M'}, kImageBmp},
      {{'U', 'F'}, kImageForm},        {{'U'}, kImageUnknown},
      {{}, kImageUnknown},             {{'b', 'm'}, kImageUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(KindFromFirstBytes(c.bytes), c.kind) << int(c.kind);
}

TEST_F(SnifferTest, MissingEmptyAndUnknownFiles) {
  // The sniffer is called directly for these two, because sniff() would first write a file at the
  // path.
  EXPECT_EQ(SniffImageFile(folder + "absent.tif", info), 800);
  EXPECT_EQ(SniffImageFile(folder, info), 801);  // a folder is there, but no file
  EXPECT_EQ(sniff({}), 802);
  EXPECT_EQ(sniff({'G', 'I', 'F', '8', '9', 'a'}), 802);
  EXPECT_EQ(sniff({'M', 'M', 0, 42, 0, 0, 0, 8}), 802);
  EXPECT_EQ(info.kind, kImageUnknown);
  EXPECT_TRUE(messages.empty());  // the caller shows "Invalid file format!"
}

TEST_F(SnifferTest, FormFileIsAcceptedAndKeepsTheReservedWords) {
  info.reserved1 = 0x1234;
  info.reserved2 = -7;
  // The signature and one more word are enough for a form: no image header is looked for, and no
  // size or depth is checked.
  ASSERT_EQ(sniff({'U', 'F', 102, 0}), 0);
  EXPECT_EQ(info.kind, kImageForm);
  EXPECT_EQ(info.reserved1, 0x1234);
  EXPECT_EQ(info.reserved2, -7);
}

// PCX headers: one field changed from a valid 200 x 100 page per case.
struct PcxCase {
  const char* name;
  // Applied to the valid header just before it is encoded. As a plain function pointer it takes
  // lambdas without captures.
  void (*change)(PcxHeader&);
  int16_t result;
  int16_t stride;
  // Makes googletest print the case name instead of the raw bytes of the struct.
  friend void PrintTo(const PcxCase& c, std::ostream* os) { *os << c.name; }
};

class PcxHeaderTest : public SnifferTest, public ::testing::WithParamInterface<PcxCase> {};

TEST_P(PcxHeaderTest, AcceptsOrRejects) {
  PcxHeader h;
  h.version = 5;
  h.encoding = 1;
  h.bitsPerPixel = 1;
  // Both ends count, so the width is 209 - 10 + 1 = 200. Starting at 10 instead of 0 shows that
  // xmin is really subtracted.
  h.xmin = 10;
  h.xmax = 209;  // 200 pixels
  h.ymax = 99;
  h.planes = 1;
  // Exactly 200 / 8, with no spare byte, so one byte less is already too short.
  h.bytesPerLine = 25;
  // Differs from the 300 expected after a rejection, so that a resolution written too early would
  // be noticed.
  h.hdpi = 200;
  h.vdpi = 150;
  GetParam().change(h);
  std::vector<uint8_t> bytes(kPcxHeaderSize + 10);
  EncodePcxHeader(h, bytes);
  info.reserved1 = 5;
  int16_t result = sniff(bytes);
  EXPECT_EQ(result, GetParam().result);
  EXPECT_EQ(messageTexts().size(), result == 1 ? 1u : 0u);
  if (result == 1) {
    EXPECT_EQ(messages[0].text, kNotLineArt);
    EXPECT_EQ(messages[0].style, MB_ICONEXCLAMATION);
  }
  if (result != 0) {
    EXPECT_EQ(Doc().xDpi, 300) << "a rejected file changes no resolution";
    return;
  }
  EXPECT_EQ(info.kind, kImagePcx);
  EXPECT_EQ(info.stride, GetParam().stride);
  EXPECT_EQ(info.reserved1, 5);
  EXPECT_EQ(info.bitsPerPixel, 1);
}

// The line length is compared with the width before it is rounded up to an even stride. In
// "oddLineShortOfWidth" 25 bytes would round to the 26 needed, yet the file is refused.
// "strideBeyondInt16" fails because 32767 rounds to 32768, while 32766 is even and still fits.
// "widthBeyondInt16" has a line long enough for its 40001 pixels, so the width alone is wrong. The
// stride given for a refused case is not checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxHeaderTest,
    ::testing::Values(PcxCase{"valid", [](PcxHeader&) {}, 0, 26},  // 25 bytes per line rounds up to 26
                      PcxCase{"eightBits", [](PcxHeader& h) { h.bitsPerPixel = 8; }, 1, 0},
                      PcxCase{"fourPlanes", [](PcxHeader& h) { h.planes = 4; }, 1, 0},
                      PcxCase{"xmaxBelowXmin", [](PcxHeader& h) { h.xmax = 5; }, 802, 0},
                      PcxCase{"ymaxBelowYmin", [](PcxHeader& h) { h.ymin = 200; }, 802, 0},
                      PcxCase{"widthBeyondInt16", [](PcxHeader& h) { h.xmin = 0, h.xmax = 40000, h.bytesPerLine = 5001; }, 802, 0},
                      PcxCase{"lineTooShortForWidth", [](PcxHeader& h) { h.bytesPerLine = 24; }, 802, 0},
                      PcxCase{"oddLineShortOfWidth", [](PcxHeader& h) { h.xmax = 217; }, 802, 0},  // 208 pixels need 26
                      PcxCase{"zeroBytesPerLine", [](PcxHeader& h) { h.bytesPerLine = 0; }, 802, 0},
                      PcxCase{"strideBeyondInt16", [](PcxHeader& h) { h.bytesPerLine = 32767; }, 802, 0},
                      PcxCase{"widerLineKept", [](PcxHeader& h) { h.bytesPerLine = 40; }, 0, 40},
                      PcxCase{"largestLine", [](PcxHeader& h) { h.bytesPerLine = 32766; }, 0, 32766}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnifferTest, PcxResolutionWordsAndZeroResolution) {
  PcxHeader h;
  h.bitsPerPixel = 1;
  h.xmax = 15;
  h.ymax = 15;
  h.planes = 1;
  h.bytesPerLine = 2;
  h.hdpi = 200;
  h.vdpi = 0;  // states no vertical resolution
  std::vector<uint8_t> bytes(kPcxHeaderSize);
  EncodePcxHeader(h, bytes);
  // The two directions are set separately: a zero keeps the value in force for its own direction,
  // while the other takes the file's 200.
  Doc().yDpi = 123;
  ASSERT_EQ(sniff(bytes), 0);
  EXPECT_EQ(Doc().xDpi, 200);
  EXPECT_EQ(Doc().yDpi, 123);
  EXPECT_EQ(info.width, 16);
  EXPECT_EQ(info.height, 16);
}

// BMP headers: BITMAPFILEHEADER + BITMAPINFOHEADER with the fields given.
std::vector<uint8_t> BmpHeaderBytes(int32_t width, int32_t height, uint16_t bits, int32_t ppm, uint32_t biSize = 40) {
  // 14 bytes of file header, the info header and 8 bytes for two palette entries. At least 40
  // bytes are set aside even when `biSize` claims 20, because the fields below are written in
  // full.
  std::vector<uint8_t> bytes(14 + std::max<uint32_t>(biSize, 40) + 8);
  ByteWriter w(bytes);
  w.u8('B');
  w.u8('M');
  w.u32(uint32_t(bytes.size()));
  w.u32(0);
  // The pixel data is said to start where the file ends, so the file holds no pixels; the sniffer
  // accepts it on its headers.
  w.u32(uint32_t(bytes.size()));
  w.u32(biSize);
  w.i32(width);
  w.i32(height);
  w.u16(1);
  w.u16(bits);
  w.u32(0);
  w.u32(0);
  w.i32(ppm);
  w.i32(ppm);
  return bytes;
}

// The stride is that of the page in memory, rounded to 2 bytes, not the 4 bytes a BMP row is
// padded to: 200 pixels take 25 bytes, giving 26 and not 28. A negative height is legal, a
// negative width is not, and INT32_MIN is refused because its magnitude does not fit in 32 bits.
TEST_F(SnifferTest, BmpHeaders) {
  struct Case {
    int32_t width, height;
    uint16_t bits;
    uint32_t biSize;
    int16_t result;
    int16_t stride;
  } cases[] = {
      {200, 100, 1, 40, 0, 26},     {200, -100, 1, 40, 0, 26},  // top-down: the magnitude
      {200, 100, 24, 40, 1, 0},     {200, 100, 8, 40, 1, 0},      {0, 100, 1, 40, 802, 0},
      {200, 0, 1, 40, 802, 0},      {-5, 100, 1, 40, 802, 0},     {40000, 10, 1, 40, 802, 0},
      {10, 70000, 1, 40, 802, 0},   {200, 100, 1, 108, 0, 26},    {200, 100, 1, 124, 0, 26},
      {200, 100, 1, 20, 802, 0},    {1, 1, 1, 40, 0, 2},          {32767, 1, 1, 40, 0, 4096},
      {200, INT32_MIN, 1, 40, 802, 0},
  };
  for (const auto& c : cases) {
    messages.clear();
    // Clears the stride and height of the case before, which could otherwise pass for this one's.
    info = ImageInfo{};
    EXPECT_EQ(sniff(BmpHeaderBytes(c.width, c.height, c.bits, 0, c.biSize)), c.result) << c.width << "x" << c.height;
    EXPECT_EQ(messages.size(), c.result == 1 ? 1u : 0u);
    if (c.result == 0) {
      EXPECT_EQ(info.stride, c.stride);
      EXPECT_EQ(info.height, std::abs(c.height));
    }
  }
}

// Pixels per metre become dots per inch by x 0.0254, rounded: 3780 gives 96.01, so 96. 20 gives
// 0.508 and becomes 1, but 19 gives 0.48, which rounds to 0 and counts as not stated. Negative
// values and results too large for 16 bits also leave the old resolution.
TEST_F(SnifferTest, BmpResolution) {
  struct Case {
    int32_t ppm;
    int16_t dpi;  // 111 = the resolution in force stays
  } cases[] = {{11811, 300}, {3937, 100}, {3780, 96}, {0, 111}, {-11811, 111}, {19, 111}, {20, 1}, {2000000000, 111}};
  for (const auto& c : cases) {
    Doc().xDpi = Doc().yDpi = 111;
    ASSERT_EQ(sniff(BmpHeaderBytes(16, 16, 1, c.ppm)), 0);
    EXPECT_EQ(Doc().xDpi, c.dpi) << c.ppm;
    EXPECT_EQ(Doc().yDpi, c.dpi) << c.ppm;
  }
}

// TIFF headers built entry by entry.
std::vector<uint8_t> TiffHeader(uint32_t width, uint32_t height, uint32_t bits, uint32_t unit,
                                std::vector<uint32_t> xres, bool widthAsLong = false) {
  imagetest::TiffBuilder b;
  // The strip gives entry 273 something to point to, since a file without strips is invalid.
  uint32_t strip = b.data(std::vector<uint8_t>(8, 0xFF));
  // Type 4 is a 32-bit LONG, type 3 a 16-bit SHORT; a width above 65535 needs the former.
  b.entry(256, widthAsLong ? 4 : 3, 1, width);
  b.shortEntry(257, uint16_t(height));
  b.shortEntry(258, uint16_t(bits));
  b.longEntry(273, strip);
  // `xres` is either empty or a numerator and a denominator. The pair is stored as one 8-byte
  // RATIONAL, used for both directions.
  if (!xres.empty()) {
    std::vector<uint8_t> rational(8);
    ByteWriter(rational).u32(xres[0]);
    ByteWriter(rational, 4).u32(xres[1]);
    b.entry(282, 5, 1, b.data(rational));
    b.entry(283, 5, 1, b.data(rational));
  }
  // Unit 0 leaves the entry out, and the resolution then counts as dots per inch.
  if (unit) b.shortEntry(296, uint16_t(unit));
  return b.bytes();
}

// Unit 3 is per centimetre, so the value is multiplied by 2.54: 80 gives 203.2. Unit 1 is taken
// like inches. A zero denominator, a quotient of 0 as in 1/2, or a result above 32767, such as
// 20000 x 2.54 = 50800, leaves the resolution alone.
TEST_F(SnifferTest, TiffResolutionInInchesAndCentimetres) {
  struct Case {
    uint32_t unit, numerator, denominator;
    int16_t dpi;  // 111 = none stated
  } cases[] = {
      {0, 300, 1, 300},   {2, 400, 2, 200}, {3, 80, 1, 203},  // 203.2 rounds down
      {3, 79, 1, 201},                                          // 200.66 rounds up
      {3, 25, 1, 63},                                           // 63.5: an exact half rounds down
      {1, 150, 1, 150},   {2, 300, 0, 111}, {2, 1, 2, 111},    // 0 after division
      {2, 0, 1, 111},     {2, 100000, 1, 111}, {3, 20000, 1, 111},
  };
  for (const auto& c : cases) {
    Doc().xDpi = Doc().yDpi = 111;
    ASSERT_EQ(sniff(TiffHeader(64, 8, 1, c.unit, {c.numerator, c.denominator})), 0);
    EXPECT_EQ(Doc().xDpi, c.dpi) << c.unit << " " << c.numerator << "/" << c.denominator;
    EXPECT_EQ(Doc().yDpi, c.dpi);
  }
  Doc().xDpi = 111;
  ASSERT_EQ(sniff(TiffHeader(64, 8, 1, 3, {})), 0);
  EXPECT_EQ(Doc().xDpi, 111) << "a unit without a resolution changes nothing";
}

// 40000 fits the SHORT in the file but not the signed 16-bit width. 65537 cut to 16 bits would be
// 1 and pass, so its refusal shows that the check comes before any narrowing. 17 pixels need 3
// bytes, rounded up to a stride of 4.
TEST_F(SnifferTest, TiffHeaders) {
  struct Case {
    std::vector<uint8_t> bytes;
    int16_t result;
    int16_t width, stride;
  } cases[] = {
      {TiffHeader(200, 10, 1, 0, {}), 0, 200, 26},
      {TiffHeader(200, 10, 8, 0, {}), 1, 0, 0},
      {TiffHeader(0, 10, 1, 0, {}), 802, 0, 0},
      {TiffHeader(10, 0, 1, 0, {}), 802, 0, 0},
      {TiffHeader(40000, 10, 1, 0, {}), 802, 0, 0},
      {TiffHeader(65537, 10, 1, 0, {}, true), 802, 0, 0},  // a LONG width is taken whole
      {TiffHeader(17, 10, 1, 0, {}, true), 0, 17, 4},
  };
  for (const auto& c : cases) {
    messages.clear();
    EXPECT_EQ(sniff(c.bytes), c.result);
    EXPECT_EQ(messages.size(), c.result == 1 ? 1u : 0u);
    if (c.result == 0) {
      EXPECT_EQ(info.width, c.width);
      EXPECT_EQ(info.stride, c.stride);
      EXPECT_EQ(info.kind, kImageTiff);
    }
  }
}

TEST_F(SnifferTest, TiffWithoutStripsOrDirectoryIsInvalid) {
  // Has a width and a height but no entry 273 saying where the pixels are.
  imagetest::TiffBuilder b;
  b.shortEntry(256, 16);
  b.shortEntry(257, 16);
  EXPECT_EQ(sniff(b.bytes()), 802);
  // The directory offset is 0xFFF0 in a file of 8 bytes.
  std::vector<uint8_t> pastEnd = {'I', 'I', 42, 0, 0xF0, 0xFF, 0, 0};
  EXPECT_EQ(sniff(pastEnd), 802);
  // Version 43 instead of 42 marks the 64-bit variant of TIFF, which does not match the signature.
  std::vector<uint8_t> bigTiff = {'I', 'I', 43, 0, 8, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(sniff(bigTiff), 802);
}

}  // namespace
}  // namespace tessaly
