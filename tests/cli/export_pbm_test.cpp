/*
 * Exports pages with the tool's export-pbm command and compares the result byte for byte with a
 * PBM that the test helpers write from the same page, or with the PBM a netpbm tool started from.
 * Bad input must give an error status and leave no output behind.
 */
#include <gtest/gtest.h>

#include "platform/base/byte_io.h"
#include "tests/cli/cli_run.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using clitest::RunCli;
using imagetest::ImageFixture;

// The PBM is byte for byte the PBM of the page: 1 black, rows of
// (width + 7) / 8 bytes, the bits past the width 0.
TEST_F(ImageFixture, ExportPbmOfEveryKind) {
  // Widths 8 and 200 fill whole bytes; 1, 13 and 851 leave 7, 3 and 5 unused bits in a row's last
  // byte.
  for (int32_t width : {1, 8, 13, 200, 851}) {
    MonoPage page = imagetest::TestPage(width, 37);
    imagetest::WritePbm(folder + "expected.pbm", page);
    std::vector<uint8_t> expected = imagetest::Slurp(folder + "expected.pbm");
    imagetest::Spit(folder + "p.tif", imagetest::SimpleTiff(page));
    imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(page));
    imagetest::Spit(folder + "p.bmp", imagetest::SimpleBmp(page));
    for (const char* name : {"p.tif", "p.pcx", "p.bmp"}) {
      auto result = RunCli({"export-pbm", folder + name, folder + "out.pbm"}, folder);
      // Stops here on failure, since out.pbm could still hold the previous format's result.
      ASSERT_EQ(result.status, 0) << result.errors;
      EXPECT_EQ(imagetest::Slurp(folder + "out.pbm"), expected) << name << " width " << width;
    }
  }
}

TEST_F(ImageFixture, ExportPbmClearsPadBits) {
  // 13 pixels: the BMP row's pad bits and bytes set to ink.
  MonoPage page = imagetest::TestPage(13, 5);
  imagetest::WritePbm(folder + "expected.pbm", page);
  std::vector<uint8_t> bmp = imagetest::SimpleBmp(page);
  for (int32_t y = 0; y < 5; ++y) {
    // Rows start at byte 62 and take 4 bytes each, as BMP rows are padded to 32 bits. The second
    // byte holds pixels 8 to 12 in its top five bits, which 0xF8 keeps; the rest is padding. For y
    // = 2 that byte is 71, and 72 and 73 are all padding.
    bmp[62 + y * 4 + 1] &= 0xF8;
    bmp[62 + y * 4 + 2] = bmp[62 + y * 4 + 3] = 0;
  }
  imagetest::Spit(folder + "p.bmp", bmp);
  ASSERT_EQ(RunCli({"export-pbm", folder + "p.bmp", folder + "out.pbm"}, folder).status, 0);
  EXPECT_EQ(imagetest::Slurp(folder + "out.pbm"), imagetest::Slurp(folder + "expected.pbm"));
}

TEST_F(ImageFixture, ExportPbmAgreesWithNetpbmOnToolFiles) {
  MonoPage page = imagetest::TestPage(301, 99);
  imagetest::WritePbm(folder + "in.pbm", page);
  // Needs pamtotiff on the path, as the shell must return 0.
  ASSERT_EQ(imagetest::Shell("pamtotiff -packbits '" + folder + "in.pbm' > '" + folder + "in.tif' 2>/dev/null"), 0);
  ASSERT_EQ(RunCli({"export-pbm", folder + "in.tif", folder + "out.pbm"}, folder).status, 0);
  EXPECT_EQ(imagetest::Slurp(folder + "out.pbm"), imagetest::Slurp(folder + "in.pbm"));
}

TEST_F(ImageFixture, ExportPbmFailureWritesNothing) {
  imagetest::Spit(folder + "bad.bmp", {'B', 'M', 1, 2, 3});
  auto result = RunCli({"export-pbm", folder + "bad.bmp", folder + "out.pbm"}, folder);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "Tessaly: Invalid file format!\n");
  // Neither out.pbm nor a temporary file may remain.
  EXPECT_EQ(imagetest::FolderEntries(folder), std::vector<std::string>{"bad.bmp"});
  EXPECT_EQ(RunCli({"export-pbm", folder + "bad.bmp"}, folder).status, 2);
}

}  // namespace
}  // namespace tessaly
