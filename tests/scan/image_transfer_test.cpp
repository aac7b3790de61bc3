// The transfer of a ready image into the page, against a scripted source:
// rows that are not as long as the page's, strips of every size, the pixel
// flavour, failures part-way, images still pending, and the refusals.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/base/message_box_codes.h"
#include "platform/scan/data_source.h"
#include "scan/twain_state.h"
#include "tests/support/fake_twain_source.h"
#include "tests/support/scan_fixture.h"
#include "tests/support/source_manager_log.h"

namespace tessaly::test {
namespace {

// Scripts reach the program through a registered provider. The fixture keeps that provider, and
// the fake source writes to the provider's shared record, so `record()` can still be read once the
// source has been closed and destroyed.
class TransferTest : public ScanFixture {
protected:
  // Scans one image from a fake source following `script`.
  void Scan(const FakeImageScript& script) {
    provider_ = std::make_shared<FakeSourceProvider>(script);
    RegisterSourceProvider(provider_);
    // A failed assertion here returns from `Scan` only and the test body goes on, which is one
    // reason the tests check `pages.size()` before they index `pages[0]`.
    ASSERT_TRUE(Start(std::string(FakeSourceProvider::kName))) << failure;
    // Enabling the fake source merely marks it ready and signals an event; the transfer itself
    // happens while events run, so pages and messages are looked at after this.
    RunEvents();
  }
  FakeSourceRecord& record() { return provider_->record(); }

  // The visible bytes of page row `row` (the last one masked to its pixels)
  // against what the source sent for it, XORed with `mask`.
  static void ExpectRow(const InstalledPage& page, int32_t row, const std::vector<uint8_t>& sent, uint8_t mask) {
    // Width 2550 gives 318 full bytes and 6 pixels over, so `keep` is 0xFC; width 1001 gives 125
    // and 1, so `keep` is 0x80. The bits past the last pixel are not compared, because the source
    // fills them with pattern data too.
    const int32_t fullBytes = page.width / 8;
    // Rows are found by the page's stride, not by the source's row length, so a copy that ignored
    // the difference would drift further with each row.
    const uint8_t* bits = page.bits.data() + size_t(row) * size_t(page.stride);
    for (int32_t i = 0; i < fullBytes; ++i)
      ASSERT_EQ(bits[i], uint8_t(sent[size_t(i)] ^ mask)) << "row " << row << " byte " << i;
    if (const int32_t rest = page.width % 8) {
      const uint8_t keep = uint8_t(0xFF << (8 - rest));
      ASSERT_EQ(bits[fullBytes] & keep, (sent[size_t(fullBytes)] ^ mask) & keep) << "row " << row;
    }
  }

  std::shared_ptr<FakeSourceProvider> provider_;
};

struct RowCase {
  const char* name;
  int32_t width;
  // Row length as the source sends it; it may be shorter than, equal to or longer than the page's
  // stride.
  uint32_t bytesPerRow;
  uint32_t rowsPerStrip;
  uint32_t preferredBuffer;  // 0: exactly one strip
  friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class RowLayoutTest : public TransferTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowLayoutTest, EveryRowArrivesWhole) {
  FakeImageScript script;
  script.width = GetParam().width;
  script.bytesPerRow = GetParam().bytesPerRow;
  script.rowsPerStrip = GetParam().rowsPerStrip;
  script.preferredBuffer = GetParam().preferredBuffer;
  // 23 is no multiple of 3, 4, 5 or 6, so those strip sizes end in a short strip: strips of 5 come
  // as 5, 5, 5, 5 and 3 rows.
  script.height = 23;
  Scan(script);
  ASSERT_EQ(pages.size(), 1u);
  const InstalledPage& page = pages[0];
  EXPECT_EQ(page.width, script.width);
  EXPECT_EQ(page.height, script.height);
  // Page rows are padded to whole 16-bit words: 2550 pixels take 160 words or 320 bytes, and 40
  // pixels take 3 words or 6 bytes although the source sends 5.
  EXPECT_EQ(page.stride, (script.width + 15) / 16 * 2);
  EXPECT_EQ(page.bits.size(), size_t(page.stride) * size_t(page.height));
  for (int32_t row = 0; row < script.height; ++row) ExpectRow(page, row, FakeRow(script, row), 0);
}

// With the larger buffer, 319 * 7 + 100 bytes have room for seven rows but each strip brings at
// most four, so the rows must be taken from the count the source reports, not from the buffer
// size. In the last case the strip may hold 100 rows and the image ends after 23.
INSTANTIATE_TEST_SUITE_P(
    Strips, RowLayoutTest,
    ::testing::Values(
        // 2,550 pixels: stride 320, the device's rows 319 bytes; strips that
        // fill the buffer to its last byte.
        RowCase{"ShortRowsFullBuffer", 2550, 319, 5, 0},
        RowCase{"ShortRowsLargeBuffer", 2550, 319, 4, 319 * 7 + 100},
        RowCase{"RowsAsLongAsStride", 2550, 320, 6, 0},
        RowCase{"RowsLongerThanStride", 2550, 333, 3, 0},
        RowCase{"OneRowPerStrip", 1001, 126, 1, 0},
        RowCase{"WholeImageInOneStrip", 40, 5, 100, 0}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// With `lastStripDone` the third strip carries both its 2 rows and TWRC_XFERDONE, so those rows
// must be stored before the loop ends. Without it that strip answers TWRC_SUCCESS and a fourth,
// empty one ends the transfer.
TEST_F(TransferTest, ShortLastStripFillsExactlyTheMissingRows) {
  for (bool lastStripDone : {true, false}) {
    SCOPED_TRACE(lastStripDone ? "last strip with TWRC_XFERDONE" : "empty TWRC_XFERDONE after it");
    FakeImageScript script;
    script.height = 12;  // strips of 5, 5 and 2
    script.rowsPerStrip = 5;
    script.lastStripDone = lastStripDone;
    Scan(script);
    ASSERT_EQ(pages.size(), 1u);
    for (int32_t row = 0; row < script.height; ++row) ExpectRow(pages[0], row, FakeRow(script, row), 0);
    Restart();
  }
}

TEST_F(TransferTest, FailureOrCancelPartWayKeepsTheRowsReceived) {
  for (TW_UINT16 failure : {TWRC_FAILURE, TWRC_CANCEL}) {
    SCOPED_TRACE(failure);
    FakeImageScript script;
    script.height = 20;
    script.rowsPerStrip = 5;
    // Strips count from 0, so strips 0 and 1 deliver rows 0 to 9 and the third call fails without
    // writing anything.
    script.failingStrip = 2;
    script.failure = failure;
    Scan(script);
    ASSERT_EQ(pages.size(), 1u) << "the partial image is installed";
    for (int32_t row = 0; row < 10; ++row) ExpectRow(pages[0], row, FakeRow(script, row), 0);
    // The rows that never came must be zero, not leftover memory; they begin at byte 10 * stride.
    for (size_t i = 10 * size_t(pages[0].stride); i < pages[0].bits.size(); ++i) ASSERT_EQ(pages[0].bits[i], 0);
    EXPECT_EQ(record().count(DAT_PENDINGXFERS, MSG_ENDXFER), 1) << "the transfer is ended as usual";
    EXPECT_FALSE(Twain().sourceOpen);
    EXPECT_TRUE(messages.empty());
    Restart();
  }
}

TEST_F(TransferTest, MoreRowsThanAnnouncedAreLeftOut) {
  FakeImageScript script;
  script.height = 9;
  // The source sends 16 rows in strips of 4. The third strip holds rows 8 to 11, of which just row
  // 8 belongs to the page, so the cut falls inside a strip and not between two.
  script.extraRows = 7;
  script.rowsPerStrip = 4;
  Scan(script);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].height, 9);
  for (int32_t row = 0; row < 9; ++row) ExpectRow(pages[0], row, FakeRow(script, row), 0);
}

// Both scripts answer TWRC_SUCCESS to each strip request, so the program has to stop by itself or
// `Scan` would not return. What it has by then still becomes a page.
TEST_F(TransferTest, SourceThatNeverFinishesIsLeft) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty strips" : "full strips for ever");
    FakeImageScript script;
    script.endlessEmptyStrips = empty;
    script.endlessFullStrips = !empty;
    Scan(script);
    EXPECT_EQ(pages.size(), 1u);
    // The limit grows with the image height, which leaves room for a slow but honest source that
    // sends one row at a time.
    EXPECT_LE(record().count(DAT_IMAGEMEMXFER, MSG_GET), 2 * script.height + 2);
    Restart();
  }
}

struct FlavorCase {
  const char* name;
  FlavorAnswer answer;
  TW_UINT16 itemType;
  TW_UINT32 flavor;
  // 0xFF where the page must be the inverse of what was sent. "NoAnswer" expects 0x00 although its
  // script says vanilla, since the source refuses the question and the program never learns the
  // flavour.
  uint8_t mask;
  friend void PrintTo(const FlavorCase& c, std::ostream* os) { *os << c.name; }
};

class FlavorTest : public TransferTest, public ::testing::WithParamInterface<FlavorCase> {};

TEST_P(FlavorTest, VanillaInvertsEveryByte) {
  FakeImageScript script;
  script.flavorAnswer = GetParam().answer;
  script.flavorItemType = GetParam().itemType;
  script.flavor = GetParam().flavor;
  script.width = 64;  // whole bytes: every byte is a pixel byte
  script.bytesPerRow = 8;
  Scan(script);
  ASSERT_EQ(pages.size(), 1u);
  for (int32_t row = 0; row < script.height; ++row) {
    const std::vector<uint8_t> sent = FakeRow(script, row);
    // 64 pixels make a stride of 8, the same as the source's row length, so `row * 8` finds the
    // row on the page.
    for (size_t i = 0; i < sent.size(); ++i)
      ASSERT_EQ(pages[0].bits[size_t(row) * 8 + i], uint8_t(sent[i] ^ GetParam().mask));
  }
  // Asked once for the image, not once a strip. The record does not tell capabilities apart, but
  // the transfer mechanism is set with MSG_SET and so is not counted here.
  EXPECT_EQ(record().count(DAT_CAPABILITY, MSG_GET), 1);
}

// The item types cover 8, 16 and 32 bits, signed and unsigned, because the place of an
// enumeration's current item depends on the item size.
INSTANTIATE_TEST_SUITE_P(
    Flavors, FlavorTest,
    ::testing::Values(FlavorCase{"NoAnswer", FlavorAnswer::kNone, TWTY_UINT16, TWPF_VANILLA, 0x00},
                      FlavorCase{"OneValueVanilla", FlavorAnswer::kOneValue, TWTY_UINT16, TWPF_VANILLA, 0xFF},
                      FlavorCase{"OneValueChocolate", FlavorAnswer::kOneValue, TWTY_UINT16, TWPF_CHOCOLATE, 0x00},
                      FlavorCase{"OneValueBoolVanilla", FlavorAnswer::kOneValue, TWTY_BOOL, TWPF_VANILLA, 0xFF},
                      FlavorCase{"EnumUint8Vanilla", FlavorAnswer::kEnumeration, TWTY_UINT8, TWPF_VANILLA, 0xFF},
                      FlavorCase{"EnumInt8Vanilla", FlavorAnswer::kEnumeration, TWTY_INT8, TWPF_VANILLA, 0xFF},
                      FlavorCase{"EnumUint16Vanilla", FlavorAnswer::kEnumeration, TWTY_UINT16, TWPF_VANILLA, 0xFF},
                      FlavorCase{"EnumInt16Chocolate", FlavorAnswer::kEnumeration, TWTY_INT16, TWPF_CHOCOLATE, 0x00},
                      FlavorCase{"EnumUint32Vanilla", FlavorAnswer::kEnumeration, TWTY_UINT32, TWPF_VANILLA, 0xFF},
                      FlavorCase{"EnumInt32Chocolate", FlavorAnswer::kEnumeration, TWTY_INT32, TWPF_CHOCOLATE, 0x00}),
    [](const ::testing::TestParamInfo<FlavorCase>& info) { return info.param.name; });

TEST_F(TransferTest, ImagesStillPendingAreDropped) {
  FakeImageScript script;
  // MSG_ENDXFER answers that one more image waits; the program must throw it away with MSG_RESET
  // before it can disable and close the source.
  script.pendingAfterEnd = 1;
  Scan(script);
  EXPECT_EQ(pages.size(), 1u) << "one scan gives one page";
  EXPECT_EQ(record().count(DAT_PENDINGXFERS, MSG_ENDXFER), 1);
  EXPECT_EQ(record().count(DAT_PENDINGXFERS, MSG_RESET), 1);
  EXPECT_FALSE(Twain().sourceOpen);
  EXPECT_FALSE(Twain().dsmLoaded);
}

// The reset must depend on the count that MSG_ENDXFER returns and not follow each transfer as a
// matter of course.
TEST_F(TransferTest, NothingPendingNeedsNoReset) {
  Scan(FakeImageScript{});
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(record().count(DAT_PENDINGXFERS, MSG_RESET), 0);
}

TEST_F(TransferTest, GreyIsRefusedAndTheSourceStaysEnabled) {
  FakeImageScript script;
  // The fake source reports 8 bits a pixel for this type, so the image information alone is enough
  // to refuse it, before any strip is requested.
  script.pixelType = TWPT_GRAY;
  Scan(script);
  EXPECT_TRUE(pages.empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].stringId, 41);
  EXPECT_EQ(messages[0].text, "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!");
  EXPECT_EQ(messages[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(record().count(DAT_PENDINGXFERS, MSG_RESET), 1);
  EXPECT_EQ(record().count(DAT_IMAGEMEMXFER, MSG_GET), 0);
  EXPECT_EQ(record().count(DAT_USERINTERFACE, MSG_DISABLEDS), 0);
  EXPECT_TRUE(Twain().sourceOpen);
  // `sourceOpen` is the program's own view; `record().open` turns false only when the source
  // object is destroyed, so both must agree.
  EXPECT_TRUE(record().open);
}

TEST_F(TransferTest, FailedSetUpOrImageInformationAbandonsTheTransfer) {
  for (bool setup : {true, false}) {
    SCOPED_TRACE(setup ? "DAT_SETUPMEMXFER" : "DAT_IMAGEINFO");
    FakeImageScript script;
    script.failSetup = setup;
    script.failImageInfo = !setup;
    Scan(script);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(record().count(DAT_IMAGEMEMXFER, MSG_GET), 0);
    // No strip was requested, so there is no transfer to end.
    EXPECT_EQ(record().count(DAT_PENDINGXFERS, MSG_ENDXFER), 0);
    EXPECT_TRUE(Twain().sourceOpen) << "the user still closes the scanner's dialog";
    Restart();
  }
}

TEST_F(TransferTest, ImageLargerThanAPageCanHoldIsRefused) {
  for (int32_t width : {40000, 0}) {
    SCOPED_TRACE(width);
    FakeImageScript script;
    script.width = width;
    // Set by hand because it must stay above zero even for width 0: the fake source divides the
    // buffer length by it.
    script.bytesPerRow = 16;
    Scan(script);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Not enough memory!");
    EXPECT_EQ(messages[0].style & MB_ICONMASK, MB_ICONSTOP);
    Restart();
  }
}

TEST_F(TransferTest, ResolutionIsTheWholeDotsPerInch) {
  FakeImageScript script;
  // The fraction counts 65536ths: 200.5 becomes 200, and 100 + 65535/65536 becomes 100, so it is
  // cut off and not rounded.
  script.xResolution = TW_FIX32{200, 0x8000};
  script.yResolution = TW_FIX32{100, 0xFFFF};
  Scan(script);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].xDpi, 200);
  EXPECT_EQ(pages[0].yDpi, 100);
}

}  // namespace
}  // namespace tessaly::test
