/*
 * Tests the convert command end to end: sources in several formats go in, and the PCX that comes
 * out is compared pixel by pixel with the page they were made from. netpbm serves as an
 * independent decoder beside the program's own reader. Other tests check the messages and exit
 * status of failures, and that a failed run leaves an existing output untouched and no temporary
 * file behind. Most inputs are made on the spot, partly by netpbm, ImageMagick and libtiff.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using clitest::RunCli;
using imagetest::ImageFixture;

// The friend PrintTo makes GoogleTest report a case by its name instead of dumping its bytes.
struct SourceCase {
  const char* name;
  const char* command;  // makes %o from the PBM %s
  friend void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertSources : public ImageFixture, public ::testing::WithParamInterface<SourceCase> {};

// Replaces every placeholder with the quoted path. Each search starts again from the front, so a
// path that contained %s or %o itself would keep the loop going.
std::string Fill(std::string command, const std::string& in, const std::string& out) {
  for (size_t at; (at = command.find("%s")) != std::string::npos;) command.replace(at, 2, "'" + in + "'");
  for (size_t at; (at = command.find("%o")) != std::string::npos;) command.replace(at, 2, "'" + out + "'");
  return command;
}

// Every source kind converts to a PCX file that netpbm decodes to the
// source's pixels and that our own reader loads again.
TEST_P(ConvertSources, ToPcxWithTheSamePixels) {
  // 333 is no multiple of 8: each row is 41 full bytes plus 5 pixels, so the unused bits at the
  // end of a row are put to the test.
  MonoPage page = imagetest::TestPage(333, 121);
  std::string pbm = folder + "in.pbm", source = folder + "in.img", out = folder + "out.pcx";
  imagetest::WritePbm(pbm, page);
  // A status other than 0 means that the source could not be made, so the test stops before
  // blaming the conversion.
  ASSERT_EQ(imagetest::Shell(Fill(GetParam().command, pbm, source) + " 2>/dev/null"), 0);
  auto result = RunCli({"convert", source, out}, folder);
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  MonoPage decoded = imagetest::ReadPcxWithNetpbm(out);
  // Rows can be compared only between pages of the same width, so a mismatch ends the test here.
  ASSERT_EQ(decoded.width, page.width);
  EXPECT_EQ(imagetest::DifferingRows(decoded.bits, decoded.stride, page), 0);
  auto loaded = imagetest::SniffAndLoad(out);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(imagetest::DifferingRows(loaded.bytes, loaded.info.stride, page), 0);
}

// With 16 rows a strip, the 121 rows of the first case make 8 strips, the last with only 9 rows.
// The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertSources,
                         ::testing::Values(SourceCase{"tiffPackBits", "pamtotiff -packbits -rowsperstrip 16 %s > %o"},
                                           SourceCase{"tiffPlain", "pamtotiff -miniswhite %s > %o"},
                                           SourceCase{"bmp", "convert %s -type bilevel BMP3:%o"},
                                           SourceCase{"pcx", "ppmtopcx %s > %o"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFixture, ConvertAFormWritesItsImage) {
  std::string sample = std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.TSM";
  std::string image = std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.FIM";
  auto result = RunCli({"convert", sample, folder + "out.pcx"}, folder);
  ASSERT_EQ(result.status, 0) << result.errors;
  MonoPage ours = imagetest::ReadPcxWithNetpbm(folder + "out.pcx");
  MonoPage original = imagetest::ReadPcxWithNetpbm(image);
  // Without this, two pages that both failed to decode could compare as equal.
  ASSERT_GT(original.width, 0);
  ASSERT_EQ(ours.width, original.width);
  EXPECT_EQ(imagetest::DifferingRows(ours.bits, ours.stride, original), 0);
}

struct FailureCase {
  const char* name;
  std::vector<uint8_t> input;  // empty: no input file at all
  const char* message;         // $ = the input path, @ = the output path
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertFailures : public ImageFixture, public ::testing::WithParamInterface<FailureCase> {};

// A failed conversion prints the message, exits 1 and leaves the output
// as it was (here: a file that was there before) and no temporary file.
TEST_P(ConvertFailures, LeaveNothingBehind) {
  const FailureCase& c = GetParam();
  std::string in = folder + "in.img", out = folder + "out.pcx";
  if (!c.input.empty()) imagetest::Spit(in, c.input);
  // The old content stands in for a user's earlier file, which a failed conversion must not touch.
  imagetest::Spit(out, {'o', 'l', 'd'});
  auto result = RunCli({"convert", in, out}, folder);
  EXPECT_EQ(result.status, 1);
  std::string expected = std::string("Tessaly: ") + c.message + "\n";
  if (size_t at = expected.find('$'); at != std::string::npos) expected.replace(at, 1, in);
  // Compares the whole of stderr, so a second message or a stray warning fails as well.
  EXPECT_EQ(result.errors, expected);
  EXPECT_EQ(imagetest::Slurp(out), std::vector<uint8_t>({'o', 'l', 'd'}));
  std::vector<std::string> expectedEntries = {"out.pcx"};
  // Goes to the front because the listing is compared in order, and in.img sorts before out.pcx.
  // In the missing-file case it must not appear at all.
  if (!c.input.empty()) expectedEntries.insert(expectedEntries.begin(), "in.img");
  EXPECT_EQ(imagetest::FolderEntries(folder), expectedEntries);
}

// Called while the parameter list is built, when no fixture exists, so it makes and removes a
// folder of its own. The file goes first, as rmdir takes only an empty folder.
std::vector<uint8_t> LzwTiff() {
  std::string dir = imagetest::ScratchDir();
  imagetest::WriteTiffWithLibtiff(dir + "lzw.tif", imagetest::TestPage(64, 8), {5, 0, 1});
  auto bytes = imagetest::Slurp(dir + "lzw.tif");
  std::remove((dir + "lzw.tif").c_str());
  ::rmdir(dir.c_str());
  return bytes;
}

// A 24-bit BMP by ImageMagick.
std::vector<uint8_t> TrueColourBmp() {
  std::string dir = imagetest::ScratchDir();
  // The path is fixed by the scratch folder, and a missing tool would show up as an empty input,
  // which the failure test treats as no file.
  imagetest::Shell("convert -size 9x5 xc:red BMP3:'" + dir + "c.bmp' 2>/dev/null");
  auto bytes = imagetest::Slurp(dir + "c.bmp");
  std::remove((dir + "c.bmp").c_str());
  ::rmdir(dir.c_str());
  return bytes;
}

// Describes a page of 10 x 10 pixels: the corners start at 0, xmax and ymax are 9, and 10 pixels
// of 8 bits fill 10 bytes a line. The depth is what gets it refused.
std::vector<uint8_t> EightBitPcxHeader() {
  std::vector<uint8_t> bytes(200, 0);
  bytes[0] = 0x0A;  // manufacturer
  bytes[3] = 8;     // bits per pixel
  bytes[8] = 9;     // xmax
  bytes[10] = 9;    // ymax
  bytes[65] = 1;    // planes
  bytes[66] = 10;   // bytes per line
  return bytes;
}

// Each case fails at a different stage: opening, recognising the kind, checking the depth, or
// reading. The Motorola TIFF is refused by its byte order, and the truncated BMP announces 8 x 8
// pixels at offset 62 but ends before them. Case names must be valid in a test name, so they have
// no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertFailures,
    ::testing::Values(FailureCase{"missing", {}, "File $ not found!"},
                      FailureCase{"unknownKind", {'G', 'I', 'F', '8'}, "Invalid file format!"},
                      FailureCase{"motorolaTiff", {'M', 'M', 0, 42, 0, 0, 0, 8}, "Invalid file format!"},
                      FailureCase{"eightBitPcx", EightBitPcxHeader(), "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!"},
                      FailureCase{"lzwTiff", LzwTiff(), "Can not open $ File!"},
                      FailureCase{"trueColourBmp", TrueColourBmp(), "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!"},
                      FailureCase{"truncatedBmp", {'B', 'M', 0x40, 0, 0, 0, 0, 0, 0, 0, 0x3E, 0, 0, 0, 40, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Can not open $ File!"},
                      FailureCase{"notAForm", {'U', 'F', 1, 2}, "Read data error!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFixture, ConvertIntoAMissingFolderFails) {
  imagetest::Spit(folder + "in.pcx", imagetest::SimplePcx(imagetest::TestPage(16, 4)));
  std::string out = folder + "missing/out.pcx";
  auto result = RunCli({"convert", folder + "in.pcx", out}, folder);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "Tessaly: Can not open " + out + " File!\n");
}

// A write that comes up short (a file-size limit) is told once, with the
// disk-error message, exit status 1, and leaves neither the output nor a
// temporary file; for the PCX and the PBM writer alike, a turned page too.
TEST_F(ImageFixture, AShortWriteIsToldOnceAndLeavesNothing) {
  imagetest::Spit(folder + "in.pcx", imagetest::SimplePcx(imagetest::TestPage(800, 600)));
  // A folder of its own, so that the input and the captured stderr do not appear in the listing.
  const std::string outputs = folder + "out/";
  std::filesystem::create_directory(outputs);
  const std::vector<std::vector<std::string>> commands = {
      {"convert", folder + "in.pcx", outputs + "page"},
      {"export-pbm", folder + "in.pcx", outputs + "page"},
      {"rotate", folder + "in.pcx", outputs + "page", "--turn", "90"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    // The limit of 512 bytes is far below what the page needs: its raw bits alone are 100 x 600 =
    // 60000 bytes. Going over it raises SIGXFSZ, which by default ends a process, so status 1
    // shows that the program handles the failure itself.
    auto result = clitest::RunCliDirect(command, folder, 512);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "Tessaly: Not enough disk space or disk error!\n");
    EXPECT_TRUE(imagetest::FolderEntries(outputs).empty());
  }
}

TEST_F(ImageFixture, ConvertUsage) {
  EXPECT_EQ(RunCli({"convert", "one"}, folder).status, 2);
  EXPECT_EQ(RunCli({"convert", "a", "b", "c"}, folder).status, 2);
}

TEST_F(ImageFixture, ConvertReplacesAnExistingOutput) {
  MonoPage page = imagetest::TestPage(64, 30);
  imagetest::Spit(folder + "in.bmp", imagetest::SimpleBmp(page));
  imagetest::Spit(folder + "out.pcx", {1, 2, 3});
  ASSERT_EQ(RunCli({"convert", folder + "in.bmp", folder + "out.pcx"}, folder).status, 0);
  auto loaded = imagetest::SniffAndLoad(folder + "out.pcx");
  ASSERT_TRUE(loaded.ok());
  // 64 pixels fill exactly 8 bytes, so there are no padding bits and the rows can be compared
  // directly.
  EXPECT_EQ(loaded.bytes, page.bits);
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"in.bmp", "out.pcx"}));
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// A file that ends early converts as far as it goes, with the warning on
// stderr and status 0; the rest of the page is paper.
TEST_F(ImageFixture, ConvertOfACutFileWarnsAndWritesWhatItHolds) {
  MonoPage page = imagetest::TestPage(64, 40);
  std::vector<uint8_t> pcx = imagetest::SimplePcx(page);
  // Keeps the 128-byte header whole and half of the encoded rows, so the size is known but the
  // data runs out.
  pcx.resize(128 + (pcx.size() - 128) / 2);
  const std::string in = folder + "cut.pcx", out = folder + "out.pcx";
  imagetest::Spit(in, pcx);
  auto result = clitest::RunCli({"convert", in, out}, folder);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "Tessaly: File " + in + " is incomplete; the part it does not hold is left blank.\n");
  MonoPage written = imagetest::ReadPcxWithNetpbm(out);
  // The page keeps its full height of 40 although the data is cut; the row checks below rely on
  // it.
  ASSERT_EQ(written.height, 40);
  MonoPage top = page;  // encoded rows are at most twice as long: half the file holds a quarter of the rows
  top.height = 10;
  top.bits.resize(size_t(top.stride) * 10);
  EXPECT_EQ(imagetest::DifferingRows(written.bits, written.stride, top), 0);
  // The last row lies well past the cut, so it shows what fills the part that could not be read.
  const std::vector<uint8_t> lastRow(written.bits.end() - written.stride, written.bits.end());
  EXPECT_EQ(lastRow, std::vector<uint8_t>(size_t(written.stride), 0xFF));  // paper
}

}  // namespace
}  // namespace tessaly
