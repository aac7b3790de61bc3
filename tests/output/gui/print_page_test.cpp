#include "output/gui/print_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/new_form_state.h"
#include "document/process_globals.h"
#include "output/csv_table.h"
#include "output/gui/merge_print.h"
#include "output/gui/print_job.h"
#include "output/print_job.h"
#include "output/print_settings.h"
#include "output/printer_state.h"
#include "platform/base/resource_registry.h"
#include "platform/base/window_messages.h"
#include "platform/print/print_devices.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/samples/document_page.h"
#include "tests/output/gui/print_fixture.h"
#include "view/gui/field_text.h"

namespace tessaly::test {
namespace {

// A page with ink everywhere worth checking: a frame at its edge, boxes,
// lines and dust, 1000 x 1200 pixels (stride 126 bytes, 390 rows a strip).
MonoPage TestForm() {
  MonoPage page = MakeBlankPage(1000, 1200);
  Frame(page, 0, 0, 999, 1199, 3);
  Frame(page, 100, 150, 600, 260, 2);
  HorizontalLine(page, 120, 900, 700, 1);
  VerticalLine(page, 801, 300, 1100, 1);
  Label(page, 130, 180, "TESSALY 42", 4);
  Speckle(page, 7, 300);
  return page;
}

class PrintPageTest : public PrintFixture {
 protected:
  // Prints the document on a fresh raster device and reads the page back.
  MonoPage Print(const std::string& name, int dpi, int bandHeight, PrintMode mode, bool landscape = false,
                 PrintOutcome expected = PrintOutcome::Printed) {
    const std::string path = dir_ + name + ".pbm";
    const HDC dc = RasterDC(path, dpi, bandHeight, landscape);
    EXPECT_FALSE(IsNull(dc));
    if (IsNull(dc)) return MonoPage{};
    Process().referenceDpi = int16_t(dpi);
    Printer().printerLandscape = landscape;
    EXPECT_TRUE(BeginPrintJob(dc));
    EXPECT_EQ(PrintPage(dc, mode), expected);
    return ReadPbm(path);
  }
  void Offsets(int x, int y) {
    CurrentPrintSettings().printOffsetX = int16_t(x);
    CurrentPrintSettings().printOffsetY = int16_t(y);
  }
};

// The printed page shows the image pixel for pixel at the offset (equal
// resolutions), or every image pixel as a 2 x 2 square (twice the resolution).
void ExpectImageAt(const MonoPage& printed, const MonoPage& image, int offsetX, int offsetY, int scale) {
  ASSERT_GT(printed.width, 0);
  int64_t wrong = 0;
  for (int32_t y = 0; y < printed.height; ++y)
    for (int32_t x = 0; x < printed.width; ++x) {
      const int32_t ix = (x - offsetX) / scale, iy = (y - offsetY) / scale;
      const bool inside = x >= offsetX && y >= offsetY && ix < image.width && iy < image.height;
      const bool expected = inside && image.isInk(ix, iy);
      if (printed.isInk(x, y) != expected && ++wrong <= 5)
        ADD_FAILURE() << "printer pixel (" << x << ", " << y << ") " << (expected ? "lacks" : "has") << " ink";
    }
  EXPECT_EQ(wrong, 0);
}

struct PathCase {
  int dpi;
  int bandHeight;  // 0: strips
  int offsetX, offsetY;
};

class PrintPlacement : public PrintPageTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PrintPlacement, FormOnlyPutsTheImageAtItsOffsetAndNothingElse) {
  const PathCase& c = GetParam();
  const MonoPage image = TestForm();
  InstallPageInDocument(image, 300);
  AddPrintField("NOT PRINTED", RECT{200, 400, 500, 440}, 36, HDC{});
  Offsets(c.offsetX, c.offsetY);
  const MonoPage printed = Print("form", c.dpi, c.bandHeight, PrintMode::FormOnly);
  ExpectImageAt(printed, image, c.offsetX, c.offsetY, c.dpi / 300);
}

INSTANTIATE_TEST_SUITE_P(Paths, PrintPlacement,
                         ::testing::Values(PathCase{300, 0, 0, 0}, PathCase{300, 256, 0, 0},
                                           PathCase{300, 0, 64, 40}, PathCase{300, 100, 64, 40},
                                           PathCase{600, 0, 48, 96}, PathCase{600, 512, 48, 96},
                                           PathCase{300, 0, -80, -120}, PathCase{300, 128, -80, -120},
                                           PathCase{600, 300, -16, -40}));

// At equal resolutions both paths draw the same page, texts included. At
// another resolution the strip path draws the texts in page pixels through
// the mapping and the band path in printer pixels from the scaled copies, so
// only their images are the same pixels.
TEST_F(PrintPageTest, BandedAndStripPagesAreIdentical) {
  const MonoPage image = TestForm();
  InstallPageInDocument(image, 300);
  const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  AddPrintField("Jane Q. Public", RECT{150, 320, 0, 0}, 40, ic);
  AddPrintField("12 Elm Street", RECT{150, 720, 0, 0}, 28, ic);
  DeleteDC(ic);
  struct Case {
    int dpi;
    PrintMode mode;
  };
  for (const Case c : {Case{300, PrintMode::FormAndText}, Case{600, PrintMode::FormOnly}}) {
    for (bool landscape : {false, true}) {
      Offsets(24, 56);
      const MonoPage strips = Print("strips", c.dpi, 0, c.mode, landscape);
      const MonoPage bands = Print("bands", c.dpi, 200, c.mode, landscape);
      ASSERT_GT(strips.width, 0);
      EXPECT_EQ(strips.width, bands.width);
      EXPECT_EQ(strips.height, bands.height);
      EXPECT_TRUE(strips.bits == bands.bits) << c.dpi << " dpi" << (landscape ? ", landscape" : "");
      EXPECT_GT(InkCount(strips), 0);
    }
  }
}

TEST_F(PrintPageTest, TextOnlyDrawsNoImage) {
  InstallPageInDocument(TestForm(), 300);
  const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  AddPrintField("TEXT ONLY", RECT{200, 900, 0, 0}, 40, ic);
  DeleteDC(ic);
  for (int band : {0, 256}) {
    const MonoPage printed = Print("text", 300, band, PrintMode::TextOnly);
    const InkBox ink = InkBounds(printed);
    ASSERT_FALSE(ink.empty());
    // Only the field's text: nothing of the frame, the box or the lines.
    EXPECT_GE(ink.top, 850);
    EXPECT_LE(ink.bottom, 950);
    EXPECT_GE(ink.left, 195);
  }
}

TEST_F(PrintPageTest, ANegativeOffsetSkipsRowsOnABandingDevice) {
  MonoPage image = MakeBlankPage(800, 600);
  HorizontalLine(image, 0, 799, 79, 1);  // cut off
  HorizontalLine(image, 0, 799, 80, 1);  // the first row printed
  InstallPageInDocument(image, 300);
  Offsets(0, -80);
  const MonoPage printed = Print("skip", 300, 64, PrintMode::FormOnly);
  ASSERT_GT(printed.height, 2);
  EXPECT_TRUE(printed.isInk(10, 0));
  EXPECT_FALSE(printed.isInk(10, 1));
  EXPECT_EQ(InkBounds(printed).bottom, 0);
}

TEST_F(PrintPageTest, BandsAboveTheImageDrawNothing) {
  MonoPage image = MakeBlankPage(400, 300);
  FillInk(image, 0, 0, 399, 299);
  InstallPageInDocument(image, 300);
  Offsets(0, 700);
  const MonoPage printed = Print("below", 300, 128, PrintMode::FormOnly);
  const InkBox ink = InkBounds(printed);
  EXPECT_EQ(ink.top, 700);
  EXPECT_EQ(ink.bottom, 999);
  EXPECT_EQ(ink.right, 399);
}

TEST_F(PrintPageTest, AfterPrintingTheNewPageSizeIsTheDevicesSize) {
  InstallPageInDocument(TestForm(), 300);
  const HDC ic = RasterDC(dir_ + "unused.pbm", 600, 0);
  const int horzRes = GetDeviceCaps(ic, HORZRES), vertRes = GetDeviceCaps(ic, VERTRES);
  DeleteDC(ic);
  Print("size", 600, 0, PrintMode::FormOnly);
  EXPECT_EQ(NewForm().newPageWidth, horzRes);
  EXPECT_EQ(NewForm().newPageHeight, vertRes);
}

TEST_F(PrintPageTest, CancelAbortsTheDocumentAndClosesTheDialogAtOnce) {
  InstallPageInDocument(TestForm(), 300);
  const std::string path = dir_ + "cancelled.pbm";
  const HDC dc = RasterDC(path, 300, 64);
  Process().referenceDpi = 300;
  ASSERT_TRUE(BeginPrintJob(dc));
  const HWND dialog = PrintJob().abortDialog;
  ASSERT_NE(dialog, HWND{});
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_FALSE(IsWindowEnabled(owner_));  // the main window while the job runs
  PostMessage(dialog, WM_COMMAND, 2, 0);  // Cancel
  EXPECT_EQ(PrintPage(dc, PrintMode::FormAndText), PrintOutcome::Cancelled);
  EXPECT_TRUE(PrintJob().printAborted);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(PrintJob().abortDialog, HWND{});
  EXPECT_FALSE(std::filesystem::exists(path));  // ABORTDOC: nothing written
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(PrintPageTest, WithoutThePrintingDialogNothingIsPrinted) {
  InstallPageInDocument(TestForm(), 300);
  const std::string path = dir_ + "never.pbm";
  SetDefaultPrinter(kRasterDevice, kRasterDriver, path);
  ResetResources();  // dialog 510 cannot be made
  PrintCommand();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].stringId, 19);  // "Can not create printer DC!"
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(PrintPageTest, MergeCopyPrintsTheSamePage) {
  const MonoPage image = TestForm();
  InstallPageInDocument(image, 300);
  Printer().mergeCopyPrinter = true;
  const MonoPage strips = Print("merge", 300, 0, PrintMode::FormOnly);
  ExpectImageAt(strips, image, 0, 0, 1);
  Printer().mergeCopyPrinter = true;
  const MonoPage bands = Print("merge-bands", 300, 128, PrintMode::FormOnly);
  ExpectImageAt(bands, image, 0, 0, 1);
}

// Where the view puts a field's text: the field drawn as the form view
// draws it at full size, one page pixel a screen pixel.
InkBox ViewTextInk(int width, int height) {
  const HDC memory = CreateCompatibleDC(HDC{});
  const HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
  const HBITMAP old = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, width, height, WHITENESS);
  DrawAllFields(memory, RECT{0, 0, int16_t(width), int16_t(height)});
  MonoPage page = MakeBlankPage(width, height);
  std::vector<uint8_t> bits(size_t((width + 15) / 16 * 2) * size_t(height));
  GetBitmapBits(bitmap, uint32_t(bits.size()), bits.data());
  page.bits = bits;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return InkBounds(page);
}

// The text is drawn where the view puts it, the field's rectangle scaled by
// the resolutions: letters without overshoot ("HITHE LIFE") show the text
// cell's left edge, baseline and cap height. On the band path at a higher
// resolution the text is drawn from a copy scaled to printer pixels: its
// cell starts one printer pixel (not one page pixel) right of the field's
// left edge and its glyphs are shaped at the printer size, so the left edge
// may be 2 printer pixels off; and its right end differs by the text's own
// squeeze (a field as wide as its text is drawn a pixel a character
// narrower: at page size in the view, at printer size when banded).
TEST_F(PrintPageTest, FieldTextLandsWithinOnePrinterPixelOfTheView) {
  InstallPageInDocument(MakeBlankPage(1200, 900), 300);
  const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  const std::string text = "HITHE LIFE";
  AddPrintField(text, RECT{240, 300, 0, 0}, 50, ic);
  DeleteDC(ic);
  const InkBox view = ViewTextInk(1200, 900);
  ASSERT_FALSE(view.empty());
  for (int dpi : {300, 600}) {
    const int scale = dpi / 300;
    for (int band : {0, 200}) {
      const InkBox printed = InkBounds(Print("placed", dpi, band, PrintMode::TextOnly));
      ASSERT_FALSE(printed.empty());
      const std::string where = std::to_string(dpi) + " dpi, band " + std::to_string(band);
      const bool scaledCopy = band != 0 && scale != 1;
      EXPECT_NEAR(printed.left, view.left * scale, scaledCopy ? 2 : 1) << where;
      EXPECT_NEAR(printed.top, view.top * scale, 1) << where;
      EXPECT_NEAR(printed.bottom, view.bottom * scale + scale - 1, 1) << where;
      const int slack = scaledCopy ? scale * int(text.size()) : 1;
      EXPECT_NEAR(printed.right, view.right * scale + scale - 1, slack) << where;
    }
  }
}

}  // namespace
}  // namespace tessaly::test

namespace tessaly::test {
namespace {

// A merge is one job of a page per row, on either kind of device: the
// banding raster printer ends each page with its empty band, the whole-page
// one with NEWFRAME; each page shows its row's text, the form's own text
// stays as it was.
TEST_F(PrintPageTest, AMergePrintsAPagePerRowInOneJob) {
  InstallPageInDocument(MakeBlankPage(1200, 900), 300);
  const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  const int16_t field = AddPrintField("{Name}", RECT{100, 100, 0, 0}, 40, ic);
  CsvTable table;
  table.header = {"Name"};
  table.rows = {CsvRecord{2, {"W"}}, CsvRecord{3, {"WWWWWWWW"}}};
  for (int band : {0, 128}) {
    const std::string path = dir_ + "merge" + std::to_string(band) + ".pbm";
    const HDC dc = RasterDC(path, 300, band);
    Process().referenceDpi = 300;
    ASSERT_TRUE(BeginPrintJob(dc));
    EXPECT_EQ(PrintMergedPages(dc, ic, PrintMode::TextOnly, table), PrintOutcome::Printed);
    const MonoPage first = ReadPbm(path);
    const MonoPage second = ReadPbm(dir_ + "merge" + std::to_string(band) + "-2.pbm");
    ASSERT_GT(first.width, 0);
    ASSERT_GT(second.width, 0);
    // Each text at its natural width from the field's left edge.
    EXPECT_LT(InkBounds(first).right - InkBounds(first).left, 60);
    EXPECT_GT(InkBounds(second).right - InkBounds(second).left, 200);
    EXPECT_NEAR(InkBounds(first).left, InkBounds(second).left, 2);
  }
  DeleteDC(ic);
  FieldRecord record;
  ASSERT_TRUE(GetFieldAttr(field, FieldAttr::Record, &record));
  EXPECT_EQ(record.textLength, 6);
}

}  // namespace
}  // namespace tessaly::test
