/*
 * Checks the arithmetic behind the print dialog's margins, centring and preview, without opening a
 * window. Margins are held as signed printer pixels and go to text and back through a unit and a
 * resolution. Printer metrics feed the centring offsets and, inside a PreviewInput,
 * ComputePreview; the scaling, placing and dragging functions then work from its PreviewGeometry.
 * Results are integers, so an expected value depends on where a division drops its fraction.
 */
#include "output/print_dialog_geometry.h"

#include <gtest/gtest.h>

#include "output/print_settings.h"

namespace tessaly {
namespace {

TEST(PrintMargins, OkStoresMultiplesOfEightTowardZero) {
  // The remainder is cut, not rounded: 13 is nearer to 16 but gives 8, and -13 gives -8, where a
  // floor would give -16.
  EXPECT_EQ(RoundOffsetToEight(13), 8);
  EXPECT_EQ(RoundOffsetToEight(-13), -8);
  EXPECT_EQ(RoundOffsetToEight(7), 0);
  EXPECT_EQ(RoundOffsetToEight(-7), 0);
  EXPECT_EQ(RoundOffsetToEight(160), 160);
}

TEST(PrintMargins, HalfAnInchAt300DpiIsShownInEveryUnit) {
  const int16_t pixels = ReadMargin("0.5", kUnitInch, 300);
  EXPECT_EQ(pixels, 150);
  EXPECT_EQ(FormatMargin(pixels, kUnitInch, 300), "0.5");
  // 0.5 inch is 1.27 cm, shown with one decimal.
  EXPECT_EQ(FormatMargin(pixels, kUnitCm, 300), "1.3");
  EXPECT_EQ(FormatMargin(pixels, kUnitPixel, 300), "150");
}

TEST(PrintMargins, NegativeMarginsKeepTheirSign) {
  EXPECT_EQ(FormatMargin(-37, kUnitInch, 300), "-0.1");
  EXPECT_EQ(FormatMargin(-150, kUnitCm, 300), "-1.3");
  EXPECT_EQ(FormatMargin(-8, kUnitPixel, 300), "-8");
  EXPECT_EQ(FormatMargin(600, kUnitInch, 300), "2");  // no ".0"
}

TEST(PrintMargins, TypedTextIsReadInTheUnit) {
  // Value times resolution over the unit's share of an inch: 2.54 * 300 / 2.54 = 300.
  EXPECT_EQ(ReadMargin("2.54", kUnitCm, 300), 300);
  EXPECT_EQ(ReadMargin("-1", kUnitInch, 600), -600);
  EXPECT_EQ(ReadMargin(" 42px", kUnitPixel, 300), 42);
  EXPECT_EQ(ReadMargin("12.9", kUnitPixel, 300), 12);
  EXPECT_EQ(ReadMargin("abc", kUnitInch, 300), 0);
  EXPECT_EQ(ReadMargin("", kUnitCm, 300), 0);
  // Only nine characters are read, and results hold within 16 bits.
  EXPECT_EQ(ReadMargin("1234567891234", kUnitPixel, 300), INT16_MAX);
  EXPECT_EQ(ReadMargin("100000", kUnitInch, 300), INT16_MAX);
  EXPECT_EQ(ReadMargin("0.0000001", kUnitInch, 300), 0);
}

PrinterMetrics Letter300() {
  PrinterMetrics m;
  m.valid = true;
  m.horzRes = 2400;
  m.vertRes = 3150;
  m.logPixelsX = m.logPixelsY = 300;
  m.printingOffsetX = 75;
  m.printingOffsetY = 75;
  return m;
}

TEST(PrintOptions, PaperMarginAndCentres) {
  const PrinterMetrics m = Letter300();
  EXPECT_EQ(PaperMarginOffsetX(m), -75);
  EXPECT_EQ(PaperMarginOffsetY(m), -75);
  // (2400 - 2550) / 2 = -75: an image wider than the printable area starts before it, while (3150
  // - 3000) / 2 = 75 for one that fits.
  EXPECT_EQ(HorzCenterOffset(m, 2550, 300), -75);
  EXPECT_EQ(VertCenterOffset(m, 3000, 300), 75);
  // A 200 dpi image is measured at the printer's larger resolution.
  PrinterMetrics fine = m;
  fine.logPixelsY = 600;
  EXPECT_EQ(HorzCenterOffset(fine, 1000, 200), (2400 - 3000) / 2);
}

PreviewInput Input(const PrinterMetrics& m) {
  PreviewInput in;
  in.metrics = m;
  in.paperBox = RECT{18, 18, 162, 240};
  in.topRuler = RECT{18, 0, 162, 18};
  in.leftRuler = RECT{0, 18, 18, 240};
  in.clientBottom = 260;
  in.imageWidth = 2550;
  in.imageHeight = 3300;
  in.imgRes = 300;
  in.fallbackDpi = 300;
  return in;
}

TEST(PrintPreview, PortraitSheetFillsTheClientHeight) {
  const PreviewGeometry g = ComputePreview(Input(Letter300()));
  EXPECT_FALSE(g.landscape);
  EXPECT_EQ(g.paperBox, (RECT{18, 18, 162, 260}));
  EXPECT_EQ(g.leftRuler.bottom, 260);
  EXPECT_EQ(g.paperWidth, 2550);
  // The height follows from the width by the sheet's 85:140 shape, 2550 * 140 / 85; vertRes and
  // twice the offset would give only 3300.
  EXPECT_EQ(g.paperHeight, 4200);
  // 145 preview pixels for 2550 printer pixels across, 243 for 4200 down.
  EXPECT_EQ(PreviewScaleX(g, 2550), 145);
  EXPECT_EQ(PreviewScaleY(g, 4200), 243);
  // Position and size are divided separately before they are added, which gives 22, 22, 158 and
  // 204.
  EXPECT_EQ(g.printableFrame, (RECT{int16_t(18 + 75 * 145 / 2550), int16_t(18 + 75 * 243 / 4200),
                                    int16_t(18 + 75 * 145 / 2550 + 2400 * 145 / 2550),
                                    int16_t(18 + 75 * 243 / 4200 + 3150 * 243 / 4200)}));
  const RECT box = PreviewImageBox(g, 0, 0);
  EXPECT_EQ(box.left, g.printableFrame.left);
  EXPECT_EQ(box.top, g.printableFrame.top);
  EXPECT_EQ(box.right - box.left, 2550 * 145 / 2550);
}

TEST(PrintPreview, LandscapeTurnsTheSheet) {
  PrinterMetrics m = Letter300();
  m.horzRes = 3150;
  m.vertRes = 2400;
  const PreviewGeometry g = ComputePreview(Input(m));
  EXPECT_TRUE(g.landscape);
  // The box keeps its width of 144 and gets 144 * 85 / 140 = 87 rows, so it ends at 105.
  EXPECT_EQ(g.paperBox.bottom, 18 + 144 * 85 / 140);
  EXPECT_EQ(g.paperWidth, 4200);
  EXPECT_EQ(g.paperHeight, 2550);
}

TEST(PrintPreview, DraggingTheBoxGivesTheOffsetsItStandsFor) {
  const PreviewGeometry g = ComputePreview(Input(Letter300()));
  // Back at the printable area's corner: offset 0; at the paper's corner:
  // minus the printing offset, within one preview pixel's worth.
  EXPECT_EQ(OffsetXForBox(g, g.printableFrame.left), 0);
  EXPECT_EQ(OffsetYForBox(g, g.printableFrame.top), 0);
  const int16_t atCorner = OffsetXForBox(g, g.paperBox.left);
  EXPECT_LE(atCorner, 0);
  EXPECT_GE(atCorner, -75 - 2550 / 144);
  const int16_t moved = OffsetXForBox(g, g.printableFrame.left + 10);
  // Dragging divides by the box's plain width, 162 - 18 = 144, where drawing scales by 145; 25500
  // / 144 gives 177.
  EXPECT_EQ(moved, 10 * 2550 / 144);
  EXPECT_EQ(ClampToPaperBox(g, POINT{500, -4}), (POINT{162, 18}));
}

TEST(PrintPreview, WithoutPrinterMetricsTheSheetStillScales) {
  const PreviewGeometry g = ComputePreview(Input(PrinterMetrics{}));
  EXPECT_EQ(g.paperWidth, 2550);
  EXPECT_EQ(g.printableFrame.right - g.printableFrame.left, 0);
  EXPECT_GT(PreviewImageBox(g, 0, 0).right, PreviewImageBox(g, 0, 0).left);
}

TEST(PrintRulers, TheRemainderIsSpreadOverTheFirstIntervals) {
  // 30 / 4 leaves 2, so the intervals are 8, 8, 7 and 7. The start is no tick itself, and the last
  // tick lands on 10 + 30.
  EXPECT_EQ(RulerTickPositions(10, 30, 4), (std::vector<int32_t>{18, 26, 33, 40}));
  EXPECT_EQ(RulerTickPositions(0, 34, 17).back(), 34);
  EXPECT_TRUE(RulerTickPositions(0, 10, 0).empty());
}

}  // namespace
}  // namespace tessaly
