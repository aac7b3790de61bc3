/*
 * Checks the arithmetic that shares out a one-bit page image among printer bands, using plain
 * numbers and no device. One planner works by rows down the page, the other by columns across it
 * for landscape; each takes the count of image rows or columns done so far and returns the count
 * to pass to the next band. Two helpers carry that count over a whole page and map each printer
 * row or column to the image one it shows, which tests compare with the offset and scale.
 */
#include "output/print_bands.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tessaly {
namespace {

// The stride rounds up to whole 16-bit words: 2550 pixels give 2565 / 16 = 160 words, or 320
// bytes.
BandPage Page(int32_t w, int32_t h, int32_t imgRes, int32_t prnRes, int32_t offX = 0, int32_t offY = 0) {
  return BandPage{w, h, (w + 15) / 16 * 2, imgRes, prnRes, offX, offY, 2400};
}

// Right and bottom are exclusive, and coordinates must fit in 16 bits.
RECT Band(int top, int bottom, int left = 0, int right = 2400) {
  return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

// Which image row every printer row shows when the plans of bands `height`
// rows tall are carried out down the page (nearest-row stretching).
std::map<int32_t, int32_t> PrintedRows(const BandPage& page, int bandHeight, int pageHeight) {
  std::map<int32_t, int32_t> shown;
  int32_t done = 0;
  for (int top = 0; top < pageHeight; top += bandHeight) {
    const RowBandPlan plan = PlanRowBand(page, Band(top, top + bandHeight), done);
    if (plan.draw)
      for (int32_t j = 0; j < plan.blitHeight; ++j) {
        EXPECT_FALSE(shown.count(plan.destY + j)) << "printer row " << plan.destY + j << " drawn twice";
        // Integer division picks the nearest row at or above: with 20 rows stretched to 40, j = 3
        // shows row 3 * 20 / 40 = 1.
        shown[plan.destY + j] = plan.sourceRow + j * plan.rows / plan.stretchHeight;
      }
    EXPECT_LE(plan.sourceRow + plan.rows, page.height);
    // Carried on even when the band drew nothing, since the next plan starts from it.
    done = plan.rowsDone;
  }
  return shown;
}

TEST(RowBands, EqualResolutionsPutEveryRowOnceAtItsOffset) {
  const BandPage page = Page(2550, 3300, 300, 300, 0, 40);
  const auto shown = PrintedRows(page, 100, 3400);
  // Printer rows 40 to 3339 show image rows 0 to 3299; the count catches gaps, and the helper
  // catches rows drawn twice.
  ASSERT_EQ(shown.size(), 3300u);
  for (const auto& [y, row] : shown) EXPECT_EQ(row, y - 40) << "printer row " << y;
}

TEST(RowBands, DoubleResolutionRepeatsEveryRowTwice) {
  const BandPage page = Page(1275, 1650, 300, 600, 16, 24);
  // The first band holds 64 - 24 = 40 printer rows, or 20 image rows, so no band edge splits a
  // doubled row.
  const auto shown = PrintedRows(page, 64, 3400);
  ASSERT_EQ(shown.size(), 3300u);
  for (const auto& [y, row] : shown) EXPECT_EQ(row, (y - 24) / 2) << "printer row " << y;
}

TEST(RowBands, ANegativeOffsetSkipsTheFirstRows) {
  // -80 printer pixels at equal resolutions: the first 80 image rows are cut off.
  const BandPage page = Page(2550, 3300, 300, 300, 0, -80);
  const RowBandPlan first = PlanRowBand(page, Band(0, 100), 0);
  EXPECT_TRUE(first.draw);
  EXPECT_EQ(first.sourceRow, 80);
  EXPECT_EQ(first.destY, 0);
  // Rows cut off count as done: 80 skipped plus 100 drawn.
  EXPECT_EQ(first.rowsDone, 180);
  const auto shown = PrintedRows(page, 100, 3300);
  ASSERT_EQ(shown.size(), 3220u);
  for (const auto& [y, row] : shown) EXPECT_EQ(row, y + 80);
}

TEST(RowBands, ABandAboveTheImageDrawsNothingAndKeepsRowsDone) {
  const BandPage page = Page(2550, 3300, 300, 300, 0, 250);
  const RowBandPlan above = PlanRowBand(page, Band(0, 200), 0);
  EXPECT_FALSE(above.draw);
  EXPECT_EQ(above.rowsDone, 0);
  // Only printer rows 250 to 399 of this band meet the image, hence 150 rows.
  const RowBandPlan meets = PlanRowBand(page, Band(200, 400), 0);
  EXPECT_TRUE(meets.draw);
  EXPECT_EQ(meets.destY, 250);
  EXPECT_EQ(meets.rows, 150);
  EXPECT_EQ(meets.rowsDone, 150);
}

TEST(RowBands, APageTallBandWithANegativeOffsetNeverReadsPastTheImage) {
  const BandPage page = Page(800, 1000, 300, 300, 0, -300);
  const RowBandPlan plan = PlanRowBand(page, Band(0, 3000), 0);
  EXPECT_TRUE(plan.draw);
  EXPECT_EQ(plan.sourceRow, 300);
  EXPECT_EQ(plan.rows, 700);
  EXPECT_EQ(plan.blitHeight, 700);
  EXPECT_EQ(plan.rowsDone, 1000);
  // Once rowsDone reaches the image height, further bands draw nothing.
  EXPECT_FALSE(PlanRowBand(page, Band(0, 3000), plan.rowsDone).draw);
}

TEST(RowBands, ANegativeXOffsetCutsTheLeftColumnsAndTheRightEdgeIsClipped) {
  const BandPage page = Page(2550, 100, 300, 300, -50, 0);
  const RowBandPlan plan = PlanRowBand(page, Band(0, 100, 0, 2400), 0);
  EXPECT_EQ(plan.destX, 0);
  EXPECT_EQ(plan.sourceX, 50);
  EXPECT_EQ(plan.blitWidth, 2400);  // 2550 - 50 cut at the band's right edge
  // The image would reach column 2650, so 2400 - 100 = 2300 columns are left.
  const RowBandPlan right = PlanRowBand(Page(2550, 100, 300, 300, 100, 0), Band(0, 100, 0, 2400), 0);
  EXPECT_EQ(right.destX, 100);
  EXPECT_EQ(right.blitWidth, 2300);
}

TEST(RowBands, PartlyCoveredRowsCountAndProgressFollowsRowsDone) {
  // 200 dpi onto 300: a 100-pixel band needs 66.7, that is 67, rows.
  const BandPage page = Page(1700, 2200, 200, 300);
  const RowBandPlan plan = PlanRowBand(page, Band(0, 100), 0);
  EXPECT_EQ(plan.rows, 67);
  EXPECT_EQ(plan.stretchWidth, 2550);
  // 67 rows at 3 / 2 make 100.5, cut to 100.
  EXPECT_EQ(plan.stretchHeight, 100);
  // Progress counts image rows, not printer rows: 1100 of 2200 is 50 percent.
  EXPECT_EQ(RowBandProgress(page, 1100), 50);
}

// Which image column every printer column shows when the landscape plans of
// bands `width` columns wide are carried out across the page; -1 for a
// column left of the image (white).
std::map<int32_t, int32_t> PrintedColumns(const BandPage& page, int bandWidth, int pageWidth, int pageHeight) {
  std::map<int32_t, int32_t> shown;
  int32_t done = 0;
  for (int left = 0; left < pageWidth; left += bandWidth) {
    const ColumnBandPlan plan = PlanColumnBand(page, Band(0, pageHeight, left, left + bandWidth), done);
    if (plan.draw) {
      const int32_t bits = plan.bytes * 8;
      // Rows of a one-bit bitmap are whole 16-bit words, so the copied strip needs an even byte
      // count.
      EXPECT_EQ(plan.bytes % 2, 0);
      EXPECT_GE(plan.copyColumn, 0);
      // copyColumn is a byte offset into the image row, which is why it is checked against the
      // stride and multiplied by 8 below.
      EXPECT_LE(plan.copyColumn + plan.bytes, page.stride);
      EXPECT_LE(plan.sourceRow + plan.rows, page.height);
      for (int32_t j = 0; j < plan.clip.right - plan.clip.left; ++j) {
        // leftPad is the distance from the stretched strip's left edge to the clip. With 32 bits
        // stretched to 64 and a pad of 4, j = 3 shows bit 7 * 32 / 64 = 3.
        const int32_t bit = (plan.leftPad + j) * bits / plan.stretchWidth;
        const int32_t column = plan.copyColumn * 8 + bit;
        shown[plan.clip.left + j] = column;
      }
    }
    done = plan.columnsDone;
  }
  return shown;
}

struct ColumnCase {
  int32_t imgRes, prnRes, offsetX, bandWidth;
};

class ColumnBands : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnBands, EveryPrinterColumnShowsTheImageColumnAtItsOffset) {
  const ColumnCase& c = GetParam();
  const int32_t width = 1200;
  const BandPage page = Page(width, 800, c.imgRes, c.prnRes, c.offsetX, 0);
  const int32_t scale = c.prnRes / c.imgRes;
  const auto shown = PrintedColumns(page, c.bandWidth, 4000, 3000);
  // A negative offset loses columns at the left: -40 at equal resolutions leaves printer columns 0
  // to 1159, so 1160 are expected.
  const int32_t firstX = std::max<int32_t>(c.offsetX, 0);
  const int32_t lastX = c.offsetX + width * scale;
  ASSERT_EQ(int32_t(shown.size()), lastX - firstX);
  for (const auto& [x, column] : shown) EXPECT_EQ(column, (x - c.offsetX) / scale) << "printer column " << x;
}

// Band edges fall both on and inside image bytes: at offset 0 the second 400-wide band starts at
// column 400, byte 50 exactly, while at offset 100 the third 404-wide band starts at column 708,
// in the middle of byte 88.
INSTANTIATE_TEST_SUITE_P(Offsets, ColumnBands,
                         testing::Values(ColumnCase{300, 300, 0, 400}, ColumnCase{300, 300, 8, 400},
                                         ColumnCase{300, 300, 24, 256}, ColumnCase{300, 300, -40, 400},
                                         ColumnCase{300, 300, 100, 404}, ColumnCase{300, 600, 16, 512},
                                         ColumnCase{300, 600, 40, 300}));

TEST(ColumnBandsProgress, IsTheBandsRightEdgeOfTheWidth) {
  const BandPage page = Page(1000, 1000, 300, 300);
  // Measured against the 2400 printer columns of the page, not the image's 1000: 1200 / 2400 is 50
  // percent.
  EXPECT_EQ(ColumnBandProgress(page, Band(0, 10, 0, 1200)), 50);
  EXPECT_EQ(ColumnBandProgress(page, Band(0, 10, 2000, 2400)), 100);
}

TEST(ColumnBandsEmpty, ABandBesideTheImageDrawsNothing) {
  const BandPage page = Page(800, 800, 300, 300, 1000, 0);
  const ColumnBandPlan plan = PlanColumnBand(page, Band(0, 3000, 0, 500), 0);
  EXPECT_FALSE(plan.draw);
  // The count stays 0, so the band that first meets the image still starts at its first column.
  EXPECT_EQ(plan.columnsDone, 0);
}

}  // namespace
}  // namespace tessaly
