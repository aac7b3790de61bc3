// Scanning through the program's own path from SANE's test backend, checked
// against scanimage with the same settings: the page pixel for pixel, the
// resolution the device reports, the refusal of grey and colour, a document
// feeder's pending pages, and a device that fails while it reads.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/base/twain.h"
#include "platform/scan/source_access.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/sane_test_config.h"
#include "tests/support/scan_fixture.h"
#include "tests/support/scanimage_run.h"
#include "tests/support/source_manager_log.h"

namespace tessaly::test {
namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

class SaneScanTest : public ScanFixture {};

// The same `options` go to scanimage and to the program, so a difference between the two pages
// cannot come from the settings.
struct LineArtCase {
  const char* name;
  Options options;
  int16_t dpi;
  friend void PrintTo(const LineArtCase& c, std::ostream* os) { *os << c.name; }
};

class SaneLineArtTest : public SaneScanTest, public ::testing::WithParamInterface<LineArtCase> {};

TEST_P(SaneLineArtTest, PageIsWhatScanimageDelivers) {
  ASSERT_TRUE(imagetest::HaveTool("scanimage")) << "scripts/install-deps installs sane-utils";
  // The expected page comes from a separate scanimage run, so its size and pixels do not depend on
  // the program's own transfer code.
  const MonoPage expected = ScanimagePage("test:0", GetParam().options);
  // Width 0 marks a failed run; stopping here keeps that from looking like a fault in the
  // program's page.
  ASSERT_GT(expected.width, 0) << "scanimage failed";
  ASSERT_TRUE(Start(std::string("test:0"), GetParam().options)) << failure;
  RunEvents();
  ASSERT_EQ(pages.size(), 1u);
  const InstalledPage& page = pages[0];
  EXPECT_EQ(page.width, expected.width);
  EXPECT_EQ(page.height, expected.height);
  EXPECT_EQ(page.stride, (expected.width + 15) / 16 * 2);
  // The page's rows are padded to its own stride, so they are compared row by row and not as one
  // block of bytes.
  EXPECT_EQ(imagetest::DifferingRows(page.bits, page.stride, expected), 0);
  EXPECT_EQ(page.xDpi, GetParam().dpi);
  EXPECT_EQ(page.yDpi, GetParam().dpi);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(Twain().sourceOpen);
  EXPECT_FALSE(Twain().dsmLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SaneLineArtTest,
    ::testing::Values(
        LineArtCase{"LetterGrid300", LetterLineArt("Grid"), 300},
        LineArtCase{"PatternOffset75",
                    {{"mode", "Gray"}, {"depth", "1"}, {"resolution", "75"}, {"test-picture", "Color pattern"},
                     {"tl-x", "10"}, {"tl-y", "20"}, {"br-x", "90"}, {"br-y", "120"}},
                    75},
        LineArtCase{"OddWidthGrid150",
                    {{"mode", "Gray"}, {"depth", "1"}, {"resolution", "150"}, {"test-picture", "Grid"},
                     {"br-x", "33.3"}, {"br-y", "41"}},
                    150},
        LineArtCase{"HandScannerUnknownHeight",
                    {{"mode", "Gray"}, {"depth", "1"}, {"resolution", "100"}, {"hand-scanner", "yes"},
                     {"test-picture", "Grid"}},
                    100}),
    [](const ::testing::TestParamInfo<LineArtCase>& info) { return info.param.name; });

// Settings the device accepts but the program must not turn into a page.
struct RefusedMode {
  const char* name;
  Options options;
  friend void PrintTo(const RefusedMode& c, std::ostream* os) { *os << c.name; }
};

class SaneRefusedModeTest : public SaneScanTest, public ::testing::WithParamInterface<RefusedMode> {};

// One a process: a three-pass scan is cut after its first frame, which the
// test backend's reader thread may not survive cleanly (see below).
TEST_P(SaneRefusedModeTest, IsRefusedAndTheSourceStaysOpen) {
  // `Start` still succeeds, as the image type is only looked at once the source reports an image
  // ready, which happens while events run.
  ASSERT_TRUE(Start(std::string("test:0"), GetParam().options)) << failure;
  RunEvents();
  EXPECT_TRUE(pages.empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!");
  // The waiting image is thrown away with one reset and no strip is read, which leaves the source
  // enabled for another try with other settings.
  EXPECT_EQ(LoggedCount(DAT_PENDINGXFERS, MSG_RESET), 1);
  EXPECT_EQ(LoggedCount(DAT_IMAGEMEMXFER, MSG_GET), 0);
  EXPECT_TRUE(Twain().sourceOpen);
  // Enabled still: it cannot be closed before it is disabled.
  EXPECT_NE(Twain().dsmEntry(&Twain().appIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS,
                             &Twain().sourceIdentity),
            TWRC_SUCCESS);
}

// "Grey" differs from the accepted line art cases in its depth, so the mode name alone cannot
// decide. In the three-pass case each frame carries a single colour, one sample a pixel, and must
// be refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Modes, SaneRefusedModeTest,
    ::testing::Values(RefusedMode{"Grey", {{"mode", "Gray"}, {"depth", "8"}, {"resolution", "50"}}},
                      RefusedMode{"Colour", {{"mode", "Color"}, {"depth", "8"}, {"resolution", "50"}}},
                      RefusedMode{"ThreePassColour",
                                  {{"mode", "Color"}, {"depth", "8"}, {"resolution", "50"}, {"three-pass", "yes"}}}),
    [](const ::testing::TestParamInfo<RefusedMode>& info) { return info.param.name; });

// Looks at the order of the calls and not just their number: the log is searched for the first
// MSG_ENDXFER, and the very next entry has to be the reset.
TEST_F(SaneScanTest, FeederPagesStillPendingAreDropped) {
  Options options = LetterLineArt();
  options.emplace_back("source", "Automatic Document Feeder");
  ASSERT_TRUE(Start(std::string("test:0"), options)) << failure;
  RunEvents();
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<LoggedCall>& log = SourceManagerLog();
  size_t end = 0;
  while (end < log.size() && !(log[end].dat == DAT_PENDINGXFERS && log[end].msg == MSG_ENDXFER)) ++end;
  // The search stops at `log.size()` when nothing matches, so this guards the indexing below; the
  // same check is repeated for the entry after it.
  ASSERT_LT(end, log.size());
  // TWAIN's count is 16 bits wide, and all ones means that more images may follow but their number
  // is unknown. It has to be treated as pending like any other count above zero.
  EXPECT_EQ(log[end].pendingCount, 0xFFFF) << "a feeder may hold more pages";
  ASSERT_LT(end + 1, log.size());
  EXPECT_EQ(log[end + 1].dat, DAT_PENDINGXFERS);
  EXPECT_EQ(log[end + 1].msg, MSG_RESET);
  EXPECT_EQ(log[end + 1].result, TWRC_SUCCESS);
  EXPECT_EQ(LoggedCount(DAT_IMAGEINFO, MSG_GET), 1) << "the second page is never asked for";
  EXPECT_FALSE(Twain().sourceOpen);
}

struct FailingRead {
  const char* name;
  const char* status;  // what every sane_read answers
  // A piece of the failure text, searched for as a substring, so wording around it may change.
  const char* reason;
  friend void PrintTo(const FailingRead& c, std::ostream* os) { *os << c.name; }
};

class SaneFailingReadTest : public SaneScanTest, public ::testing::WithParamInterface<FailingRead> {};

// One failure a process, on a small page: the test backend stops its own
// reader thread when the scan is cancelled, and a thread stopped inside the C
// library's random() leaves its lock taken, so the next session of the same
// process would wait for ever (the backend's fault, not the program's).
TEST_P(SaneFailingReadTest, ClosesTheSourceWithItsReason) {
  // Skipped before the source is started, because a hang inside the backend could not be undone
  // from within the test.
  if (kBackendStopMayHang) GTEST_SKIP() << "the test backend's stop of its reader may hang a sanitized process";
  // Starting has to succeed even here: the status is answered by sane_read, so the failure shows
  // up only when events run and the image is read.
  ASSERT_TRUE(Start(std::string("test:1"), {{"mode", "Gray"},
                                            {"depth", "1"},
                                            {"resolution", "75"},
                                            {"br-x", "20"},
                                            {"br-y", "20"},
                                            {"read-return-value", GetParam().status}}))
      << failure;
  RunEvents();
  // The read fails before any row has come, so unlike a failure part-way there is nothing to keep.
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(Twain().sourceOpen) << "the source asked to be closed";
  EXPECT_NE(SourceManagerFailureText().find(GetParam().reason), std::string::npos) << SourceManagerFailureText();
}

INSTANTIATE_TEST_SUITE_P(Statuses, SaneFailingReadTest,
                         ::testing::Values(FailingRead{"IoError", "SANE_STATUS_IO_ERROR", "Error during device I/O"},
                                           FailingRead{"Busy", "SANE_STATUS_DEVICE_BUSY", "Device busy"},
                                           FailingRead{"Jammed", "SANE_STATUS_JAMMED", "Document feeder jammed"}),
                         [](const ::testing::TestParamInfo<FailingRead>& info) { return info.param.name; });

// Opens the source without scanning and sets options on it directly, so each refusal can be seen
// by its own status instead of as a failed start.
TEST_F(SaneScanTest, OptionsTheDeviceDoesNotHaveOrAllowAreRefused) {
  struct Refusal {
    const char* name;
    const char* value;
    OptionStatus status;
  };
  ASSERT_TRUE(OpenSourceManager());
  // Clearing the identity also sets its `Id` to zero, so the `Id` used below is the one filled in
  // by opening the source.
  Twain().sourceIdentity = TW_IDENTITY{};
  ASSERT_TRUE(OpenSource());
  // The statuses tell apart a number outside what the device allows (5000), text that is no number
  // ("many") and a word that is not among the choices ("Lineart"). "three-pass-order" does exist,
  // but is inactive while three-pass scanning is off.
  for (const Refusal& refusal : {Refusal{"no-such-option", "1", OptionStatus::kNoSuchOption},
                                 Refusal{"resolution", "5000", OptionStatus::kOutOfRange},
                                 Refusal{"resolution", "many", OptionStatus::kBadValue},
                                 Refusal{"mode", "Lineart", OptionStatus::kBadValue},
                                 Refusal{"depth", "4", OptionStatus::kOutOfRange},
                                 Refusal{"three-pass-order", "RGB", OptionStatus::kInactive}}) {
    SCOPED_TRACE(std::string(refusal.name) + "=" + refusal.value);
    const OptionOutcome outcome = SetSourceOption(Twain().sourceIdentity.Id, refusal.name, refusal.value);
    EXPECT_EQ(outcome.status, refusal.status);
    // A refusal must also bring a text that can be shown, not only a status.
    EXPECT_FALSE(outcome.text.empty());
  }
  EXPECT_EQ(SetSourceOption(Twain().sourceIdentity.Id, "mode", "color").status, OptionStatus::kOk)
      << "choices match ignoring case";
}

}  // namespace
}  // namespace tessaly::test
