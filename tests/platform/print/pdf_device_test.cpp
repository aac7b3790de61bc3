// The PDF device, read back by poppler (pdfimages, pdftotext) and rendered by
// Ghostscript: the page image stays one lossless 1-bit image, exact to the
// pixel, and texts stay searchable text.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/logfont.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/print/device_mode.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_escapes.h"
#include "tests/platform/print/print_test_support.h"

namespace tessaly::test {
namespace {


// Lines of `pdfimages -list` after its two header lines.
std::vector<std::string> ImageLines(const std::string& pdf) {
  // The first two lines are the column titles and a rule, so an empty result means a PDF without
  // images.
  std::istringstream in(ToolOutput("pdfimages -list '" + pdf + "'"));
  std::vector<std::string> lines;
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (i >= 2 && !line.empty()) lines.push_back(line);
  }
  return lines;
}

// Prints to PDF files in the test's folder and reads them back with outside tools, so the checks
// do not depend on the writer's own view of the file. Where pixels matter, a known bitmap goes in
// and is compared with what comes out.
class PdfDeviceTest : public PrintTest {
protected:
  // A 1-bit page with scattered ink: short runs at random places.
  static std::vector<uint8_t> ScatteredPage(int width, int height) {
    // Rows are padded to 16-bit words, as CreateBitmap expects: for 2550 pixels, 2565 / 16 = 160
    // words, or 320 bytes.
    const int stride = (width + 15) / 16 * 2;
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * height, 0xFF);
    // The fixed seed gives the same page on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i) {
      // Leaving 40 pixels free keeps the longest run inside its row: at width 2550, x is at most
      // 2509 and the last pixel 2548.
      const int x = static_cast<int>(random() % static_cast<unsigned>(width - 40));
      const int y = static_cast<int>(random() % static_cast<unsigned>(height));
      const int length = 1 + static_cast<int>(random() % 40);
      // Paper is set bits and ink is cleared ones, the leftmost pixel in the highest bit.
      // Overlapping runs do no harm, since clearing a bit twice changes nothing.
      for (int k = 0; k < length; ++k) rows[static_cast<size_t>(y) * stride + (x + k) / 8] &= static_cast<uint8_t>(~(0x80 >> ((x + k) % 8)));
    }
    return rows;
  }
  // The output path is passed as the port. The record's bytes are kept in the fixture because
  // CreateDC is given a bare pointer to them.
  HDC Open(const std::string& file, int dpi = 300) {
    DeviceMode m;
    m.xResolution = m.yResolution = static_cast<int16_t>(dpi);
    record_ = Record(kPdfDevice, m);
    return CreateDC(kPdfDriver, kPdfDevice, Path(file).c_str(), record_.data());
  }
  std::vector<uint8_t> record_;
};

TEST_F(PdfDeviceTest, PageImageRendersBackPixelForPixel) {
  // Letter at 300 dpi, 8.5 x 300 by 11 x 300, so the bitmap covers the page one to one and no
  // scaling can hide an error.
  constexpr int kWidth = 2550, kHeight = 3300;
  const std::vector<uint8_t> rows = ScatteredPage(kWidth, kHeight);
  HBITMAP page = CreateBitmap(kWidth, kHeight, 1, 1, rows.data());
  HDC mem = CreateCompatibleDC(HDC{});
  SelectObject(mem, page);
  HDC dc = Open("form.pdf");
  ASSERT_FALSE(IsNull(dc));
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING, 0);
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  ASSERT_TRUE(BitBlt(dc, 0, 0, kWidth, kHeight, mem, 0, 0, SRCCOPY));
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);

  const std::vector<std::string> images = ImageLines(Path("form.pdf"));
  // A page cut into strips or tiles would list more than one image.
  ASSERT_EQ(images.size(), 1u) << ToolOutput("pdfimages -list '" + Path("form.pdf") + "'");
  std::istringstream fields(images[0]);
  std::string pageNo, num, type, width, height, color, comp, bpc, enc;
  fields >> pageNo >> num >> type >> width >> height >> color >> comp >> bpc >> enc;
  EXPECT_EQ(type, "image");
  EXPECT_EQ(width, "2550");
  EXPECT_EQ(height, "3300");
  EXPECT_EQ(bpc, "1");
  // JPEG is lossy and could not give back the exact pixels compared below.
  EXPECT_NE(enc, "jpeg");

  // Rendering at the image's own 300 dpi gives one dot per image pixel; another resolution would
  // resample and make the comparison meaningless.
  ASSERT_EQ(RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -r300 -sDEVICE=pbmraw -o '" + Path("gs.pbm") + "' '" +
                    Path("form.pdf") + "'"),
            0);
  const Bitmap1 rendered = ReadPbm(Path("gs.pbm"));
  ASSERT_EQ(rendered.width, kWidth);
  ASSERT_EQ(rendered.height, kHeight);
  const int stride = (kWidth + 15) / 16 * 2;
  // Differences are added up and checked once, since a check per pixel could report millions of
  // failures.
  int differences = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool black = !((rows[static_cast<size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1);
      differences += black != rendered.at(x, y);
    }
  }
  EXPECT_EQ(differences, 0);
  DeleteDC(mem);
  DeleteObject(page);
}

TEST_F(PdfDeviceTest, TextIsRealTextAndATextOnlyPageHasNoImage) {
  HDC dc = Open("text.pdf");
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  LOGFONT lf{};
  lf.lfHeight = -50;  // 12 points at 300 dpi
  std::snprintf(lf.lfFaceName.data(), lf.lfFaceName.size(), "%s", "Times New Roman");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const std::string text = "Jane Q. Public, 42 Elm Street";
  ASSERT_TRUE(TextOut(dc, 300, 400, text.data(), static_cast<int>(text.size())));
  // Changing `lf` does not affect the font already made from it. The underline matters because the
  // page must still contain no image, so it may not be painted as pixels either.
  lf.lfUnderline = 1;
  HFONT underlined = CreateFontIndirect(&lf);
  SelectObject(dc, underlined);
  ASSERT_TRUE(TextOut(dc, 300, 600, "Signed", 6));
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  // Fonts are deleted after the device context, because GDI objects must not be deleted while they
  // are selected.
  DeleteObject(font);
  DeleteObject(underlined);

  EXPECT_TRUE(ImageLines(Path("text.pdf")).empty());
  const std::string extracted = ToolOutput("pdftotext '" + Path("text.pdf") + "' -");
  EXPECT_NE(extracted.find(text), std::string::npos) << extracted;
  EXPECT_NE(extracted.find("Signed"), std::string::npos) << extracted;
  const std::string fonts = ToolOutput("pdffonts '" + Path("text.pdf") + "'");
  // Times New Roman is printed with Liberation Serif, the font the PDF has to name.
  EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
  // The text's ink is where the raster device puts it: the first line's cell
  // starts at x 300, y 400 (300 dpi = 1 point per 4.17 pixels).
  ASSERT_EQ(RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -r300 -sDEVICE=pbmraw -o '" + Path("text.pbm") + "' '" +
                    Path("text.pdf") + "'"),
            0);
  const Bitmap1 page = ReadPbm(Path("text.pbm"));
  // Starts at the far edges and moves inwards to the first ink. The window around the first line
  // stops at y 480, well above the second line at 600. With no ink found, the values stay at the
  // page size and both checks fail.
  int left = page.width, top = page.height;
  for (int y = 380; y < 480; ++y)
    for (int x = 280; x < 1200; ++x)
      if (page.at(x, y)) left = std::min(left, x), top = std::min(top, y);
  // A few pixels of play allow for the glyph's side bearing and the space above the capitals
  // within the cell.
  EXPECT_NEAR(left, 302, 4);
  EXPECT_NEAR(top, 412, 8);
}

// Text goes to the PDF as text and leaves the page image's pixels as they
// were; only an opaque background is painted into the image, and only
// inside the clip.
TEST_F(PdfDeviceTest, TextLeavesThePageImageAloneButItsOpaqueBackground) {
  // Smaller than the page, so the extracted image is larger than this bitmap and just its top left
  // 1200 x 900 pixels are compared.
  constexpr int kWidth = 1200, kHeight = 900;
  const std::vector<uint8_t> rows = ScatteredPage(kWidth, kHeight);
  HBITMAP page = CreateBitmap(kWidth, kHeight, 1, 1, rows.data());
  HDC mem = CreateCompatibleDC(HDC{});
  SelectObject(mem, page);
  HDC dc = Open("over.pdf");
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  ASSERT_TRUE(BitBlt(dc, 0, 0, kWidth, kHeight, mem, 0, 0, SRCCOPY));
  LOGFONT lf{};
  lf.lfHeight = -50;
  std::snprintf(lf.lfFaceName.data(), lf.lfFaceName.size(), "%s", "Arial");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // No exception is made for this text in the comparison below, so any of its pixels reaching the
  // image would count as wrong.
  ASSERT_TRUE(TextOut(dc, 100, 100, "Transparent", 11));
  SetBkMode(dc, OPAQUE);
  ASSERT_TRUE(TextOut(dc, 100, 300, "Opaque cell", 11));  // the cell is painted white
  const RECT box{600, 500, 1000, 700};
  // Set after the earlier drawing, so that it limits the box alone. Of the box's columns 600 to
  // 999, those from 800 on must keep the bitmap's ink.
  IntersectClipRect(dc, 0, 0, 800, kHeight);  // the box's right half is outside the clip
  ASSERT_TRUE(ExtTextOut(dc, 620, 560, ETO_OPAQUE, &box, "Boxed", 5, nullptr));
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  DeleteObject(font);

  const std::string extracted = ToolOutput("pdftotext '" + Path("over.pdf") + "' -");
  EXPECT_NE(extracted.find("Transparent"), std::string::npos) << extracted;
  EXPECT_NE(extracted.find("Boxed"), std::string::npos) << extracted;
  ASSERT_EQ(RunTool("pdfimages '" + Path("over.pdf") + "' '" + Path("over") + "'"), 0);
  const Bitmap1 image = ReadPbm(Path("over-000.pbm"));  // the whole page, the bitmap at its corner
  ASSERT_GE(image.width, kWidth);
  ASSERT_GE(image.height, kHeight);
  // The opaque cell: its top left corner at (100, 300), some 40 pixels high.
  auto inOpaqueCell = [](int x, int y) { return x >= 100 && x < 300 && y >= 300 && y < 340; };
  // The part of the box inside the clip. The columns beyond 800 fall through to the plain
  // comparison, which catches paint outside the clip.
  auto inBox = [&](int x, int y) { return x >= box.left && x < 800 && y >= box.top && y < box.bottom; };
  // `inkInCell` counts the bitmap's ink under the opaque cell and `whiteInCell` how much of it was
  // painted over. The two must be equal, and above zero, or the check would pass without testing
  // anything.
  int wrong = 0, whiteInCell = 0, inkInCell = 0;
  const int stride = (kWidth + 15) / 16 * 2;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool black = !((rows[static_cast<size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1);
      if (inOpaqueCell(x, y)) {
        inkInCell += black;
        whiteInCell += black && !image.at(x, y);
      } else if (inBox(x, y)) {
        // Any ink here is wrong, be it left over from the bitmap or from the letters of "Boxed",
        // which belong in the PDF as text.
        wrong += image.at(x, y);
      } else if (!(y >= 280 && y < 360 && x >= 80 && x < 500)) {  // around the cell's exact edges
        // Outside the painted areas the image must match the bitmap. The strip around the opaque
        // cell is left out because the cell's exact size depends on the font.
        wrong += black != image.at(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(inkInCell, 0);
  EXPECT_EQ(whiteInCell, inkInCell);
  DeleteDC(mem);
  DeleteObject(page);
}

TEST_F(PdfDeviceTest, PagesFollowTheRecordsPaperAndOrientation) {
  DeviceMode m;
  m.paperSize = DMPAPER_A4;
  m.orientation = DMORIENT_LANDSCAPE;
  m.xResolution = m.yResolution = 150;
  record_ = Record(kPdfDevice, m);
  HDC dc = CreateDC(kPdfDriver, kPdfDevice, Path("a4.pdf").c_str(), record_.data());
  // A4 is 2970 x 2100 tenths of a millimetre, swapped for landscape. Integer division cuts off the
  // fraction: 445500 / 254 gives 1753 pixels across and 315000 / 254 gives 1240 down.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2970 * 150 / 254);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2100 * 150 / 254);
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  for (int i = 0; i < 3; ++i) {
    PatBlt(dc, 10 * i, 10, 100, 100, BLACKNESS);
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  }
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  const std::string info = ToolOutput("pdfinfo '" + Path("a4.pdf") + "'");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  // 297 mm is 841.9 points, shown as 842. The page size therefore follows the paper and not the
  // truncated pixels, as 1753 pixels at 150 dpi would be 841.4 points.
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
}

TEST_F(PdfDeviceTest, AnAbortedJobLeavesAnEarlierFileAlone) {
  { std::ofstream(Path("keep.pdf")) << "earlier"; }
  // The port names a file that already exists, and a page is completed before the abort, so
  // writing straight to the target would destroy the old content.
  HDC dc = Open("keep.pdf");
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  Escape(dc, ABORTDOC, 0, nullptr, nullptr);
  DeleteDC(dc);
  std::ifstream in(Path("keep.pdf"));
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "earlier");
  // The one entry is keep.pdf itself; a working file left in the same folder would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);  // no temporary left
}

}  // namespace
}  // namespace tessaly::test
