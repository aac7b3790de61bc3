#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_run.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using clitest::RunCli;
using imagetest::ImageFixture;

// On pages whose sides are multiples of 32 a turn adds no fill: the PCX
// file tessaly-cli writes decodes (with netpbm) to the pixels netpbm's own
// pamflip makes from the same page.
TEST_F(ImageFixture, RotateGivesPamflipsPixels) {
  if (!imagetest::HaveTool("pamflip") || !imagetest::HaveTool("pcxtoppm")) GTEST_SKIP() << "netpbm is not installed";
  const MonoPage page = imagetest::TestPage(1280, 672);
  imagetest::Spit(folder + "page.pcx", imagetest::SimplePcx(page));
  imagetest::WritePbm(folder + "page.pbm", page);
  for (auto [turn, option] : {std::pair{"90", "-r90"}, std::pair{"180", "-r180"}, std::pair{"270", "-r270"}}) {
    SCOPED_TRACE(turn);
    auto result = RunCli({"rotate", folder + "page.pcx", folder + "turned.pcx", "--turn", turn}, folder);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    ASSERT_EQ(imagetest::Shell("pamflip " + std::string(option) + " '" + folder + "page.pbm' > '" + folder +
                               "flipped.pbm'"),
              0);
    const MonoPage expected = imagetest::ReadPbm(folder + "flipped.pbm");
    const MonoPage ours = imagetest::ReadPcxWithNetpbm(folder + "turned.pcx");
    ASSERT_EQ(ours.width, expected.width);
    ASSERT_EQ(ours.height, expected.height);
    EXPECT_EQ(imagetest::DifferingRows(ours.bits, ours.stride, expected), 0);
  }
}

// The 500 x 300 page becomes 320 x 512 (its
// fill of paper included) and reads back with our own loader.
TEST_F(ImageFixture, RotateTurnsAQuarterAndGrowsToTheFill) {
  imagetest::Spit(folder + "page.pcx", imagetest::SimplePcx(imagetest::TestPage(500, 300)));
  auto result = RunCli({"rotate", folder + "page.pcx", folder + "turned.pcx", "--turn", "270"}, folder);
  ASSERT_EQ(result.status, 0) << result.errors;
  auto loaded = imagetest::SniffAndLoad(folder + "turned.pcx");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.info.width, 320);
  EXPECT_EQ(loaded.info.height, 512);
}

TEST_F(ImageFixture, RotateRefusesOtherTurnsAndReportsAMissingFile) {
  for (const char* turn : {"45", "-90", ""}) {
    auto result = RunCli({"rotate", folder + "page.pcx", folder + "out.pcx", "--turn", turn}, folder);
    EXPECT_EQ(result.status, 2) << turn;
  }
  auto missing = RunCli({"rotate", folder + "none.pcx", folder + "out.pcx", "--turn", "90"}, folder);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("not found"), std::string::npos) << missing.errors;
  EXPECT_FALSE(imagetest::Exists(folder + "out.pcx"));
}

}  // namespace
}  // namespace tessaly
