#include "view/page_bands.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// A letter page at 300 dpi: 2550 pixels wide, stride 320 bytes, 51 rows a band.
constexpr int32_t kStride = 320;
constexpr int32_t kHeight = 3300;

TEST(PageBands, RowsPerBandKeepEveryBandWithin16KB) {
  EXPECT_EQ(PageBandRows(kStride), 51);
  EXPECT_LE(PageBandRows(kStride) * kStride, kPageBandBytes);
  EXPECT_EQ(PageBandRows(2), 8192);
  EXPECT_EQ(PageBandRows(20000), 1);  // a row wider than a band still gets one row
  EXPECT_EQ(PageBandRows(0), 0);
}

TEST(PageBands, AWholePageRepaintCoversEveryRowOnceAndCutsTheLastBand) {
  auto bands = PageBandsToPaint(kStride, kHeight, 0, 0, kHeight);
  ASSERT_FALSE(bands.empty());
  int32_t next = 0;
  for (const PageBand& b : bands) {
    EXPECT_EQ(b.top, next);
    EXPECT_LE(b.rows * kStride, kPageBandBytes);
    next = b.top + b.rows;
  }
  EXPECT_EQ(next, kHeight);
  EXPECT_EQ(bands.back(), (PageBand{3264, 36}));
}

TEST(PageBands, OnlyBandsMeetingTheUpdateRowsAreDrawn) {
  // Rows 1000..1100 lie in the bands starting at 969, 1020 and 1071.
  auto bands = PageBandsToPaint(kStride, kHeight, 0, 1000, 1100);
  EXPECT_EQ(bands, (std::vector<PageBand>{{969, 51}, {1020, 51}, {1071, 51}}));
}

TEST(PageBands, BandsStartAtTheScrollRow) {
  auto bands = PageBandsToPaint(kStride, kHeight, 700, 700, 760);
  EXPECT_EQ(bands, (std::vector<PageBand>{{700, 51}, {751, 51}}));
  // A view scrolled above the page starts at row 0.
  EXPECT_EQ(PageBandsToPaint(kStride, kHeight, -40, -40, 10).front(), (PageBand{0, 51}));
}

TEST(PageBands, NothingForAnUpdateBelowThePageOrNoImage) {
  EXPECT_TRUE(PageBandsToPaint(kStride, kHeight, 0, 4000, 4200).empty());
  EXPECT_TRUE(PageBandsToPaint(0, kHeight, 0, 0, 100).empty());
  EXPECT_TRUE(PageBandsToPaint(kStride, 0, 0, 0, 100).empty());
}

}  // namespace
}  // namespace tessaly
