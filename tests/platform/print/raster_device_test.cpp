// The raster printer: capabilities, the band protocol, what lands in the
// PNG/PBM files (read back by netpbm), and the job's error paths.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

// Adds to PrintTest a way to open the raster device on a file of the scratch folder and to walk
// through the bands of a page.
class RasterDeviceTest : public PrintTest {
protected:
  // One dpi value serves both axes. A band height of 0 gives a device without banding, whose page
  // is drawn in one go and ended by NEWFRAME. The extension of the file selects PNG or PBM output.
  HDC Open(const std::string& file, int dpi, int band, int16_t orientation = DMORIENT_PORTRAIT) {
    DeviceMode m;
    m.xResolution = m.yResolution = static_cast<int16_t>(dpi);
    m.bandHeight = static_cast<int16_t>(band);
    m.orientation = orientation;
    record_ = Record(kRasterDevice, m);
    return CreateDC(kRasterDriver, kRasterDevice, Path(file).c_str(), record_.data());
  }
  // Collects the rectangles of one page, including the empty one that ends it, so a test can
  // compare the complete sequence. The limit of 100 keeps a device that never ends its page from
  // hanging the test.
  static std::vector<RECT> Bands(HDC dc) {
    std::vector<RECT> bands;
    for (int i = 0; i < 100; ++i) {
      RECT r;
      EXPECT_GT(Escape(dc, NEXTBAND, 0, nullptr, &r), 0);
      bands.push_back(r);
      if (r.right <= r.left || r.bottom <= r.top) break;
    }
    return bands;
  }
  // Held by the fixture so that the bytes given to CreateDC stay alive after Open returns; the
  // next Open replaces them.
  std::vector<uint8_t> record_;
};

// Lets the tests write plain ints where the rectangle's fields are given 16-bit values.
RECT R(int l, int t, int r, int b) {
  RECT x;
  x.left = static_cast<int16_t>(l);
  x.top = static_cast<int16_t>(t);
  x.right = static_cast<int16_t>(r);
  x.bottom = static_cast<int16_t>(b);
  return x;
}

TEST_F(RasterDeviceTest, CapabilitiesFollowTheRecord) {
  struct Case {
    int dpi, band;
    int16_t orientation;
    int horz, vert;
    bool banding;
  };
  // The page is 8.5 by 11 inches: at 300 dpi that is 2550 by 3300, at 600 dpi twice as much, and
  // landscape swaps the two. Band height 0 must clear RC_BANDING.
  const Case cases[] = {
      {300, 0, DMORIENT_PORTRAIT, 2550, 3300, false},
      {600, 256, DMORIENT_PORTRAIT, 5100, 6600, true},
      {300, 100, DMORIENT_LANDSCAPE, 3300, 2550, true},
  };
  for (const Case& c : cases) {
    DeviceMode m;
    m.xResolution = m.yResolution = static_cast<int16_t>(c.dpi);
    m.bandHeight = static_cast<int16_t>(c.band);
    m.orientation = c.orientation;
    const std::vector<uint8_t> rec = Record(kRasterDevice, m);
    // An information context is enough here, since only capabilities are asked and nothing is
    // printed.
    HDC ic = CreateIC(kRasterDriver, kRasterDevice, kFilePort, rec.data());
    ASSERT_FALSE(IsNull(ic));
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), c.horz);
    EXPECT_EQ(GetDeviceCaps(ic, VERTRES), c.vert);
    EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSX), c.dpi);
    EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), c.dpi);
    EXPECT_EQ((GetDeviceCaps(ic, RASTERCAPS) & RC_BANDING) != 0, c.banding);
    EXPECT_EQ(GetDeviceCaps(ic, TECHNOLOGY), DT_RASPRINTER);
    DeleteDC(ic);
  }
}

TEST_F(RasterDeviceTest, PortraitBandsRunDownThePageThenEndIt) {
  HDC dc = Open("bands.pbm", 300, 1000);
  ASSERT_FALSE(IsNull(dc));
  // The count is the length of the document name, 4 for "Test".
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
  // 3300 rows in bands of 1000 give three full bands and one of 300. The empty rectangle is the
  // sign that the page is over.
  const std::vector<RECT> expected = {R(0, 0, 2550, 1000), R(0, 1000, 2550, 2000), R(0, 2000, 2550, 3000),
                                      R(0, 3000, 2550, 3300), R(0, 0, 0, 0)};
  EXPECT_EQ(Bands(dc), expected);
  // The next call begins the second page at the top again.
  EXPECT_EQ(Bands(dc), expected);
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  // The first page keeps the given name and the second gets "-2" before the extension. No third
  // file may appear, because ENDDOC comes right after a finished page and must not add a blank
  // one.
  EXPECT_TRUE(std::filesystem::exists(Path("bands.pbm")));
  EXPECT_TRUE(std::filesystem::exists(Path("bands-2.pbm")));
  EXPECT_FALSE(std::filesystem::exists(Path("bands-3.pbm")));
}

TEST_F(RasterDeviceTest, LandscapeBandsAreColumns) {
  HDC dc = Open("land.pbm", 100, 400, DMORIENT_LANDSCAPE);  // 1100 x 850
  ASSERT_FALSE(IsNull(dc));
  // A count of -1 in place of the name's length has to start the document as well.
  ASSERT_GT(Escape(dc, STARTDOC, -1, "Test", nullptr), 0);
  // In landscape the band height of the record counts columns: 1100 splits into 400, 400 and a
  // last 300, each over the full 850 rows.
  const std::vector<RECT> expected = {R(0, 0, 400, 850), R(400, 0, 800, 850), R(800, 0, 1100, 850), R(0, 0, 0, 0)};
  EXPECT_EQ(Bands(dc), expected);
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  // The file holds the page as it was drawn, wider than high, although the bands ran sideways.
  const Bitmap1 page = ReadPbm(Path("land.pbm"));
  EXPECT_EQ(page.width, 1100);
  EXPECT_EQ(page.height, 850);
}

TEST_F(RasterDeviceTest, BandInfoAnswersTheCurrentBand) {
  HDC dc = Open("info.pbm", 300, 500);
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
  RECT band;
  Escape(dc, NEXTBAND, 0, nullptr, &band);
  // The second call makes rows 500 to 999 current, so an answer that merely gave the first band
  // would be noticed.
  Escape(dc, NEXTBAND, 0, nullptr, &band);
  BANDINFOSTRUCT in;
  in.fGraphics = 1;
  in.fText = 1;
  // The question names the whole page. The answer must be the smaller current band, which shows
  // that the input is not just copied back.
  in.rcGraphics = R(0, 0, 2550, 3300);
  BANDINFOSTRUCT out;
  EXPECT_EQ(Escape(dc, BANDINFO, sizeof in, &in, &out), 1);
  EXPECT_EQ(out.fGraphics, 1);
  EXPECT_EQ(out.fText, 1);
  EXPECT_EQ(out.rcGraphics, R(0, 500, 2550, 1000));
  Escape(dc, ABORTDOC, 0, nullptr, nullptr);
  DeleteDC(dc);
}

// A page drawn band by band: each band draws the whole picture, the device
// keeps what falls into it.
void DrawPicture(HDC dc, HDC mem) {
  // Rows 990 to 1009: with bands of 1000 the upper half falls into the first band and the lower
  // half into the second.
  PatBlt(dc, 100, 990, 50, 20, BLACKNESS);           // across the first band edge
  PatBlt(dc, 2540, 3290, 10, 10, BLACKNESS);         // the last corner
  // 32 source pixels become 64, and starting at x = -8 pushes 8 of those, four source columns, off
  // the page.
  StretchBlt(dc, -8, 1500, 64, 64, mem, 0, 0, 32, 32, SRCCOPY);  // 2x, its left columns cut off
}

// The picture on every band until the page ends; false on a band error.
bool DrawEveryBand(HDC dc, HDC mem) {
  for (;;) {
    RECT r;
    // The result is checked before the rectangle, which means something only after a successful
    // call.
    if (Escape(dc, NEXTBAND, 0, nullptr, &r) <= 0) return false;
    // The empty band only ends the page, so nothing is drawn for it.
    if (r.bottom <= r.top) return true;
    DrawPicture(dc, mem);
  }
}

// Makes a 32 by 32 one-bit bitmap and returns a memory context with it selected. The caller owns
// both and deletes the context first, because GDI does not delete a bitmap that is still selected.
HDC Pattern(HBITMAP& bitmap) {
  // Each row is 32 bits, so 4 bytes, and a set bit is white. 0xF0 leaves columns 4 to 7 black on
  // even rows; 0x0F leaves columns 0 to 3 black on odd rows.
  std::vector<uint8_t> rows(32 * 4, 0xFF);
  for (int y = 0; y < 32; ++y) rows[y * 4] = static_cast<uint8_t>(y % 2 ? 0x0F : 0xF0);  // columns 0..7
  bitmap = CreateBitmap(32, 32, 1, 1, rows.data());
  HDC mem = CreateCompatibleDC(HDC{});
  SelectObject(mem, bitmap);
  return mem;
}

TEST_F(RasterDeviceTest, BandedAndWholePagesAreTheSamePixels) {
  HBITMAP bitmap;
  HDC mem = Pattern(bitmap);
  // 0 is the reference without bands, 1000 cuts the picture in a few places, and 7 cuts it into
  // 472 bands, the last one only 3 rows high (471 * 7 = 3297).
  for (int band : {0, 1000, 7}) {
    const std::string file = "page-" + std::to_string(band) + ".pbm";
    HDC dc = Open(file, 300, band);
    ASSERT_FALSE(IsNull(dc));
    ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
    if (band == 0) {
      DrawPicture(dc, mem);
      // Only the page without bands needs NEWFRAME; a banded page has already ended when NEXTBAND
      // gives the empty rectangle.
      ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    } else {
      ASSERT_TRUE(DrawEveryBand(dc, mem));
    }
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
  }
  // The reference is checked pixel by pixel first. Otherwise the comparison below could pass with
  // pages that are all equally blank.
  const Bitmap1 whole = ReadPbm(Path("page-0.pbm"));
  ASSERT_EQ(whole.width, 2550);
  ASSERT_EQ(whole.height, 3300);
  EXPECT_TRUE(whole.at(100, 990));
  // The last pixel inside: 100 + 50 - 1 and 990 + 20 - 1. The next two checks lie one column to
  // the right and one row below.
  EXPECT_TRUE(whole.at(149, 1009));
  EXPECT_FALSE(whole.at(150, 1009));
  EXPECT_FALSE(whole.at(100, 1010));
  EXPECT_TRUE(whole.at(2549, 3299));
  // The pattern doubled and shifted left by 8: its columns 0..3 fall off the
  // page, columns 4..7 land on x 0..7 (black on its even rows, white on odd).
  EXPECT_TRUE(whole.at(0, 1500));
  // Rows are doubled as well: 1500 and 1501 both show source row 0, 1502 shows row 1 and 1504 row
  // 2.
  EXPECT_TRUE(whole.at(7, 1501));
  EXPECT_FALSE(whole.at(8, 1500));
  EXPECT_FALSE(whole.at(0, 1502));
  EXPECT_TRUE(whole.at(0, 1504));
  for (int band : {1000, 7}) {
    const Bitmap1 banded = ReadPbm(Path("page-" + std::to_string(band) + ".pbm"));
    EXPECT_EQ(banded.black, whole.black) << "band height " << band;
  }
  DeleteDC(mem);
  DeleteObject(bitmap);
}

// Texts cut by band edges and by the page's edges, large (drawn from the
// glyphs' outlines) and small (from glyph bitmaps), plain, italic and bold,
// transparent and opaque, underlined, black and white.
void DrawTexts(HDC dc) {
  struct Text {
    int height, weight;
    uint8_t italic, underline;
    int x, y;
    const char* text;
    int bkMode;
    COLORREF colour, bk;
  };
  // Negative heights ask for the height of the characters rather than of the whole cell. The
  // background colour matters only for the OPAQUE entries.
  const Text texts[] = {
      {-150, FW_BOLD, 1, 0, 300, 930, "Wgjy fW", TRANSPARENT, 0x000000, 0xFFFFFF},   // across y 1000
      {-24, FW_NORMAL, 0, 1, 2400, 1990, "Small print, cut", OPAQUE, 0x000000, 0xFFFFFF},  // y 2000, right edge
      {-90, FW_NORMAL, 1, 1, -40, 3250, "Jagged edge", OPAQUE, 0xFFFFFF, 0x000000},  // left and bottom edges
      {-13, FW_BOLD, 0, 0, 2500, 3290, "corner", TRANSPARENT, 0x000000, 0xFFFFFF},   // bottom-right corner
  };
  PatBlt(dc, 1200, 960, 400, 80, BLACKNESS);  // white text on black, across y 1000
  for (const Text& t : texts) {
    HFONT font = CreateFont(t.height, 0, 0, 0, t.weight, t.italic, t.underline, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HFONT old = SelectObject(dc, font);
    SetBkMode(dc, t.bkMode);
    SetTextColor(dc, t.colour);
    SetBkColor(dc, t.bk);
    TextOut(dc, t.x, t.y, t.text, static_cast<int>(std::strlen(t.text)));
    // The old font goes back in before the new one is deleted, since GDI does not delete an object
    // that is selected.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  HFONT font = CreateFont(-60, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // The colour has to be set again, as the last entry of the table left black, which would not
  // show on the black bar.
  SetTextColor(dc, 0xFFFFFF);
  TextOut(dc, 1210, 965, "White", 5);
  SelectObject(dc, old);
  DeleteObject(font);
}

// FNV-1a of a page's pixels.
uint64_t PixelHash(const Bitmap1& page) {
  // The value depends on the order of the pixels, so black pixels that move without changing in
  // number still change the hash.
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : page.black) h = (h ^ b) * 1099511628211ull;
  return h;
}

TEST_F(RasterDeviceTest, TextCutByBandsAndPageEdgesKeepsItsPixels) {
  // 37 does not divide 3300: there are 89 full bands and one of 7 rows, with edges running through
  // the letters at many heights.
  for (int band : {0, 1000, 37}) {
    const std::string file = "text-" + std::to_string(band) + ".pbm";
    HDC dc = Open(file, 300, band);
    ASSERT_FALSE(IsNull(dc));
    ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
    if (band == 0) {
      DrawTexts(dc);
      ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    } else {
      for (;;) {
        RECT r;
        // ASSERT leaves the test at the first error; with EXPECT a failing device could keep this
        // loop running forever.
        ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &r), 0);
        if (r.bottom <= r.top) break;
        DrawTexts(dc);
      }
    }
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
  }
  const Bitmap1 whole = ReadPbm(Path("text-0.pbm"));
  ASSERT_EQ(whole.width, 2550);
  for (int band : {1000, 37}) {
    const Bitmap1 banded = ReadPbm(Path("text-" + std::to_string(band) + ".pbm"));
    EXPECT_EQ(banded.black, whole.black) << "band height " << band;
  }
  // The pixels as the texts have always printed with the installed Arial
  // substitute: a change of how text reaches a 1-bit page must not move one.
  EXPECT_EQ(std::count(whole.black.begin(), whole.black.end(), uint8_t{1}), 80016);
  // The count above tells how much is black, the hash where it is. A new font substitute or
  // another rasterizer changes these numbers.
  EXPECT_EQ(PixelHash(whole), 11601155293295693549u);
}

TEST_F(RasterDeviceTest, PngPagesMatchThePbmPagesThroughNetpbm) {
  HBITMAP bitmap;
  HDC mem = Pattern(bitmap);
  for (const char* file : {"same.png", "same.pbm"}) {
    // At 150 dpi the page is 1275 by 1650, so the picture's corner square at 2540, 3290 falls
    // outside it. The doubled bitmap still crosses a band edge, at row 1536.
    HDC dc = Open(file, 150, 256);
    ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
    ASSERT_TRUE(DrawEveryBand(dc, mem));
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
  }
  // Netpbm decodes the PNG independently of the device's own code. -threshold turns grey values
  // into plain black or white; the default dithering could scatter pixels and spoil the exact
  // comparison.
  ASSERT_EQ(RunTool("pngtopnm '" + Path("same.png") + "' | pgmtopbm -threshold > '" + Path("from-png.pbm") + "'"), 0);
  const Bitmap1 fromPng = ReadPbm(Path("from-png.pbm"));
  const Bitmap1 pbm = ReadPbm(Path("same.pbm"));
  ASSERT_EQ(fromPng.width, 1275);
  EXPECT_EQ(fromPng.black, pbm.black);
  DeleteDC(mem);
  DeleteObject(bitmap);
}

TEST_F(RasterDeviceTest, AbortedAndUnfinishedJobsWriteNothing) {
  HDC dc = Open("aborted.png", 100, 0);
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
  PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
  EXPECT_EQ(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 1);
  EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);  // no document any more
  EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
  DeleteDC(dc);
  EXPECT_FALSE(std::filesystem::exists(Path("aborted.png")));

  // The abort procedure saying stop ends the job at the next band.
  static int calls;
  // The procedure is a plain function pointer, so its lambda cannot capture and the counter must
  // be static. It is zeroed here so that a repeated run starts afresh.
  calls = 0;
  // The first call says go on, the second says stop.
  ABORTPROC stop = [](HDC, int) { return ++calls < 2 ? 1 : 0; };
  dc = Open("stopped.png", 100, 200);
  ASSERT_EQ(Escape(dc, SETABORTPROC, 0, reinterpret_cast<const void*>(stop), nullptr), 1);
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
  RECT r;
  EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &r), 1);
  // A page of 1100 rows has more bands of 200 to give, so only the procedure's answer can end the
  // job here.
  EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &r), SP_APPABORT);
  EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
  DeleteDC(dc);
  EXPECT_FALSE(std::filesystem::exists(Path("stopped.png")));
}

TEST_F(RasterDeviceTest, FilePortAsksForTheName) {
  HDC dc = CreateDC(kRasterDriver, kRasterDevice, kFilePort, nullptr);
  ASSERT_FALSE(IsNull(dc));
  // The refused start leaves the context usable: the same one starts a document below, once a
  // procedure supplies a name.
  EXPECT_EQ(Escape(dc, STARTDOC, 4, "Test", nullptr), SP_USERABORT);  // nobody to ask

  // Static because the callback below has to be without captures.
  static std::string chosen;
  static std::string askedExtension;
  chosen = Path("chosen.png");
  SetPrintFileProc([](const char*, const char* extension, char* path, int size) {
    askedExtension = extension;
    // snprintf cuts a long path to the caller's buffer and still ends it with a zero.
    std::snprintf(path, static_cast<size_t>(size), "%s", chosen.c_str());
    return true;
  });
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
  EXPECT_EQ(askedExtension, "png");
  RECT r;
  // Nothing is drawn, yet running through the bands completes a page, so the file must exist
  // afterwards.
  do {
    ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &r), 0);
  } while (r.bottom > r.top);
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  EXPECT_TRUE(std::filesystem::exists(chosen));
}

TEST_F(RasterDeviceTest, UnwritableFileFailsThePageAndKeepsNoTemporary) {
  // The document starts although the folder does not exist; the failure shows only when the
  // finished page has to be written.
  HDC dc = Open("missing-folder/page.pbm", 100, 0);
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
  EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  Escape(dc, ABORTDOC, 0, nullptr, nullptr);
  DeleteDC(dc);
  // The folder must not have been created, which also rules out a temporary file left inside it.
  EXPECT_FALSE(std::filesystem::exists(Path("missing-folder")));
}

TEST_F(RasterDeviceTest, EscapesOnOtherContextsAreUnknown) {
  HDC ic = CreateIC(kRasterDriver, kRasterDevice, kFilePort, nullptr);
  // 0 means that the escape is not known here, unlike the negative codes of a known escape that
  // failed.
  EXPECT_EQ(Escape(ic, STARTDOC, 4, "Test", nullptr), 0);
  DeleteDC(ic);
  HDC dc = Open("q.pbm", 100, 0);
  // QUERYESCSUPPORT takes the number of the escape as its input data, hence a 16-bit variable and
  // a size of 2.
  int16_t query = NEXTBAND;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, &query, nullptr), 1);
  query = 99;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, &query, nullptr), 0);
  EXPECT_EQ(Escape(dc, 99, 0, nullptr, nullptr), 0);
  POINT offset;
  EXPECT_EQ(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
  // A zero offset: drawing starts in the corner of the sheet, in line with capabilities that cover
  // the full 8.5 by 11 inches.
  EXPECT_EQ(offset, POINT{});
  DeleteDC(dc);
}

}  // namespace
}  // namespace tessaly::test
