// tessaly-cli scan against SANE's test backend: the listing, a page image
// and a form that hold what scanimage delivers for the same settings, and
// the refusals, which print the program's message and write nothing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "tests/cli/cli_run.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/sane_test_config.h"
#include "tests/support/scanimage_run.h"

namespace tessaly {
namespace {

using clitest::RunCli;
using imagetest::ImageFixture;
using Options = std::vector<std::pair<std::string, std::string>>;

// Each test runs the command line through RunCli with the fixture's folder, so whatever a command
// leaves behind can be seen with FolderEntries(folder). The expected pictures are not stored: they
// come from a scanimage run on the same test device with the same options.
class ScanCommandTest : public ImageFixture {
protected:
  void SetUp() override {
    ImageFixture::SetUp();
    test::UseSaneTestBackend();
    // The test backend stops its reader thread in a way the sanitizer's leak
    // check at exit can hang on; the commands run here skip that check (the
    // same code is leak-checked in process by the scanning tests).
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }
  // The variable is taken out again so that commands run by later tests in this process do not
  // inherit it.
  void TearDown() override {
    ::unsetenv("ASAN_OPTIONS");
    ImageFixture::TearDown();
  }
  // Builds the words after the program name: scan, the output file, then the source and one
  // --option pair for each entry, in the order given. The entry {"depth", "1"} becomes the two
  // words "--option" and "depth=1". A null source leaves --source out, and the program then
  // chooses the device itself.
  static std::vector<std::string> Arguments(const std::string& out, const Options& options,
                                            const char* source = nullptr) {
    std::vector<std::string> args = {"scan", out};
    if (source) args.insert(args.end(), {"--source", source});
    for (const auto& [name, value] : options) args.insert(args.end(), {"--option", name + "=" + value});
    return args;
  }
  // The page image file `out` holds `expected`, size and rows.
  static void ExpectPage(const std::string& out, const MonoPage& expected) {
    const imagetest::Loaded loaded = imagetest::SniffAndLoad(out);
    // A failed ASSERT in a helper returns from the helper alone. The calling test goes on, but it
    // is already marked as failed.
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.info.width, expected.width);
    EXPECT_EQ(loaded.info.height, expected.height);
    // The stride of the loaded page is passed along because rows are padded, so a row's start
    // cannot be worked out from the width alone.
    EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, expected), 0);
  }
  // Gray with depth 1 is what makes this device deliver one bit per pixel. The corners are in
  // millimetres: 125 by 163 mm at 200 dpi gives about 984 by 1283 pixels. The vector keeps the
  // options in this order for both programs.
  const Options lineArt_ = {{"mode", "Gray"},  {"depth", "1"},   {"resolution", "200"}, {"test-picture", "Grid"},
                            {"tl-x", "5"},     {"tl-y", "7"},    {"br-x", "130"},       {"br-y", "170"}};
};

TEST_F(ScanCommandTest, ListsEverySourceDeviceNameFirst) {
  const auto result = RunCli({"scan", "--list"}, folder);
  ASSERT_EQ(result.status, 0) << result.errors;
  // The whole output is compared, so the order of the devices, the tab after the name and the
  // absence of further lines are all part of the check.
  EXPECT_EQ(result.output,
            "test:0\tNoname frontend-tester (virtual device)\n"
            "test:1\tNoname frontend-tester (virtual device)\n");
}

TEST_F(ScanCommandTest, PageImageHoldsWhatScanimageDelivers) {
  const MonoPage expected = test::ScanimagePage("test:1", lineArt_);
  // Stops before the command runs when the reference page came out empty, since a comparison with
  // it would say nothing about the scan.
  ASSERT_GT(expected.width, 0);
  const std::string out = folder + "scan.FIM";
  const auto result = RunCli(Arguments(out, lineArt_, "test:1"), folder);
  ASSERT_EQ(result.status, 0) << result.errors;
  ExpectPage(out, expected);
  // A mistake made alike in the program's own writer and reader would cancel out in ExpectPage. A
  // separate decoder brings it to light.
  EXPECT_EQ(imagetest::DifferingRows(imagetest::ReadPcxWithNetpbm(out).bits,
                                     imagetest::ReadPcxWithNetpbm(out).stride, expected),
            0)
      << "netpbm reads the same page";
  const auto info = RunCli({"info", out}, folder);
  EXPECT_EQ(info.status, 0);
}

TEST_F(ScanCommandTest, FormGetsItsPageImageBeside) {
  // The .tsm ending asks for a form instead of a bare page image. The picture then goes to a file
  // of the same base name, order.FIM.
  const auto result = RunCli(Arguments(folder + "order.tsm", lineArt_), folder);
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"order.FIM", "order.tsm"}));
  const auto info = RunCli({"info", folder + "order.tsm"}, folder);
  ASSERT_EQ(info.status, 0) << info.errors;
  // The folder is listed again because info has opened the form in between, and reading a form
  // must neither add nor remove files.
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"order.FIM", "order.tsm"}));
  const imagetest::Loaded image = imagetest::SniffAndLoad(folder + "order.FIM");
  ASSERT_TRUE(image.ok());
  // No source was given above, so the page has to match the first listed device, test:0.
  const MonoPage expected = test::ScanimagePage("test:0", lineArt_);
  EXPECT_EQ(imagetest::DifferingRows(image.bytes, image.info.stride, expected), 0);
}

// Without options the device scans in its line art, as the scanner dialog
// starts (the test device's own default mode is grey, which is refused).
TEST_F(ScanCommandTest, WithoutOptionsTheDevicesLineArtIsScanned) {
  // The reference has to name the line art settings, because scanimage would otherwise scan in the
  // device's own default mode.
  const MonoPage expected = test::ScanimagePage("test:0", {{"mode", "Gray"}, {"depth", "1"}});
  ASSERT_GT(expected.width, 0);
  const std::string out = folder + "plain.FIM";
  const auto result = RunCli({"scan", out, "--source", "test:0"}, folder);
  ASSERT_EQ(result.status, 0) << result.errors;
  ExpectPage(out, expected);
}

TEST_F(ScanCommandTest, RefusalsShowTheMessageAndWriteNothing) {
  // One command that must fail with status 1. The message is the complete error output, compared
  // to the last newline, so an additional line fails the test too.
  struct Refusal {
    const char* name;
    Options options;
    const char* source;
    const char* message;
  };
  // The rows fail at different stages: two ask for pictures that are not line art, one names a
  // device that is not there, three give a bad option name or value, and the last gets as far as
  // reading before the backend reports busy. An unknown device prints two lines, the general error
  // and then the reason.
  const Refusal refusals[] = {
      {"grey", {{"mode", "Gray"}, {"depth", "8"}}, nullptr,
       "Tessaly: Scan lineart image only, set Scan Mode = 'LineArt' and scan again!\n"},
      {"colour", {{"mode", "Color"}}, nullptr,
       "Tessaly: Scan lineart image only, set Scan Mode = 'LineArt' and scan again!\n"},
      {"unknown device", {}, "test:7", "Tessaly: Error Accessing DS.  \nTessaly: No scanner 'test:7' was found.\n"},
      {"unknown option", {{"contrast", "3"}}, nullptr, "Tessaly: The scanner has no option 'contrast'.\n"},
      {"out of range", {{"resolution", "9999"}}, nullptr,
       "Tessaly: 9999 is outside the range of option 'resolution' (1..1200).\n"},
      {"not a choice", {{"mode", "Sepia"}}, nullptr, "Tessaly: 'Sepia' is not a value of option 'mode' (Gray|Color).\n"},
      {"busy while reading",
       {{"mode", "Gray"}, {"depth", "1"}, {"br-x", "20"}, {"br-y", "20"},
        {"read-return-value", "SANE_STATUS_DEVICE_BUSY"}},
       nullptr, "Tessaly: The scanner reported: Device busy.\n"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    // This row makes a started scan fail, after which the backend has to be stopped. Where that
    // stop may hang, the row is passed over so that the whole run does not get stuck.
    if (test::kBackendStopMayHang && std::string(refusal.name) == "busy while reading") continue;
    const auto result = RunCli(Arguments(folder + "out.FIM", refusal.options, refusal.source), folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, refusal.message);
    // The rows share one folder, so a file left by one of them also fails those after it. The
    // first row reported is the one to look at.
    EXPECT_TRUE(imagetest::FolderEntries(folder).empty());
  }
}

TEST_F(ScanCommandTest, NoScannerAtAllIsRefused) {
  // This has to come after SetUp, which has already selected the test backend. Both commands below
  // then find no device.
  test::UseNoSaneDevice();
  const auto result = RunCli({"scan", folder + "out.FIM"}, folder);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "Tessaly: Error Accessing DS.  \nTessaly: No scanner was found.\n");
  EXPECT_TRUE(imagetest::FolderEntries(folder).empty());
  // An empty list is a valid answer to --list, so the status is 0 here although the scan itself
  // was refused with 1.
  const auto list = RunCli({"scan", "--list"}, folder);
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.output, "");
}

TEST_F(ScanCommandTest, UsageErrors) {
  // Wrong usage ends with status 2, apart from the 1 of a refused scan. The cases are a missing
  // output file, an ending that is not accepted, an option without "=value", --list together with
  // a file, and --source without a name.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"scan"}, {"scan", folder + "out.pcx"}, {"scan", folder + "a.FIM", "--option", "x"},
        {"scan", "--list", folder + "a.FIM"}, {"scan", folder + "a.FIM", "--source"}}) {
    const auto result = RunCli(args, folder);
    EXPECT_EQ(result.status, 2) << args.back();
  }
  EXPECT_TRUE(imagetest::FolderEntries(folder).empty());
}

}  // namespace
}  // namespace tessaly
