// The fax device: 1728 pixels across at 204 dpi, the page scaled to 196 dpi
// with its ink kept, one Group 4 TIFF per job in the outbox (read back by
// libtiff), and the send command run with the file as its one argument.
#include <tiffio.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/profile.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/print/fax_page.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_escapes.h"
#include "tests/platform/print/print_test_support.h"

namespace tessaly::test {
namespace {

namespace fs = std::filesystem;

// Sends the faxes of each test to an outbox in the test's folder, prints through the same escapes
// a program would use, and then judges the result by the files found there.
class FaxDeviceTest : public PrintTest {
protected:
  void SetUp() override {
    PrintTest::SetUp();
    outbox_ = Path("outbox");
    ASSERT_TRUE(WriteProfileString("Tessaly", "FaxOutbox", outbox_.c_str()));
  }
  // The outbox need not exist before the first fax, hence the check. Everything in the folder is
  // listed, so a leftover temporary file would count too. The order is unspecified, so take an
  // element only after checking that there is just one.
  std::vector<fs::path> Faxes() const {
    std::vector<fs::path> files;
    if (fs::exists(outbox_)) {
      for (const auto& e : fs::directory_iterator(outbox_)) files.push_back(e.path());
    }
    return files;
  }
  // Prints `pages` pages, each with a 10 x 1 line at (100, 204 + page).
  void Send(int pages) {
    // A failed ASSERT leaves only this function, not the calling test, so callers check the outbox
    // themselves.
    HDC dc = CreateDC(kFaxDriver, kFaxDevice, kFaxPort, nullptr);
    ASSERT_FALSE(IsNull(dc));
    ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
    for (int i = 0; i < pages; ++i) {
      // The line moves down one row per page, so that pages stored twice or in the wrong order can
      // be told apart.
      PatBlt(dc, 100, 204 + i, 10, 1, BLACKNESS);
      ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    }
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
  }
  std::string outbox_;
};

TEST_F(FaxDeviceTest, DrawsAt204DpiAcrossTheFaxWidth) {
  HDC ic = CreateIC(kFaxDriver, kFaxDevice, kFaxPort, nullptr);
  ASSERT_FALSE(IsNull(ic));
  // The width is the fax line's fixed 1728 pixels, not the 1734 that 8.5 inches would give at 204
  // dpi.
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), kFaxWidth);
  // Paper lengths are in tenths of a millimetre, 254 to the inch: 2794 x 204 / 254 = 2244 rows, or
  // 11 inches.
  EXPECT_EQ(GetDeviceCaps(ic, VERTRES), 2794 * 204 / 254);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSX), 204);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 204);
  EXPECT_EQ(GetDeviceCaps(ic, RASTERCAPS) & RC_BANDING, 0);
  DeleteDC(ic);
}

TEST_F(FaxDeviceTest, WritesOneGroup4TiffWithEveryPage) {
  Send(2);
  const auto faxes = Faxes();
  ASSERT_EQ(faxes.size(), 1u);
  EXPECT_EQ(faxes[0].extension(), ".tif");
  TIFF* tiff = TIFFOpen(faxes[0].c_str(), "r");
  ASSERT_NE(tiff, nullptr);
  // Each page is a TIFF directory of its own within the one file.
  EXPECT_EQ(TIFFNumberOfDirectories(tiff), 2);
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(TIFFSetDirectory(tiff, static_cast<tdir_t>(page)));
    uint32_t width = 0, height = 0;
    uint16_t compression = 0, photometric = 0;
    float xres = 0, yres = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yres);
    EXPECT_EQ(width, 1728u);
    // Evaluated from left to right: 2244 page rows x 196 / 204 = 2156 fax rows, again 11 inches.
    EXPECT_EQ(height, static_cast<uint32_t>(2794 * 204 / 254 * 196 / 204));
    EXPECT_EQ(compression, COMPRESSION_CCITTFAX4);
    EXPECT_EQ(photometric, PHOTOMETRIC_MINISWHITE);
    EXPECT_EQ(xres, 204.0f);
    EXPECT_EQ(yres, 196.0f);
    // Fax row 196 stands for page row 204 (1 inch down), fax row 197 for 205.
    const uint32_t expectedRow = page == 0 ? 196 : 197;
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tiff)));
    int inkRows = 0;
    for (uint32_t y = 0; y < height; ++y) {
      // Rows are read from the top down without gaps, because libtiff cannot jump to an arbitrary
      // row of Group 4 data.
      ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y), 1);
      int ink = 0;
      // The leftmost pixel is the highest bit, and a set bit is ink because the photometric is
      // min-is-white. Pixel 100 is in byte 12, shifted right by 3.
      for (uint32_t x = 0; x < width; ++x) ink += (row[x / 8] >> (7 - x % 8)) & 1;
      if (ink == 0) continue;
      ++inkRows;
      EXPECT_EQ(y, expectedRow);
      EXPECT_EQ(ink, 10);
      EXPECT_TRUE((row[100 / 8] >> (7 - 100 % 8)) & 1);
    }
    // One row exactly: scaling neither lost the line nor spread it over two.
    EXPECT_EQ(inkRows, 1);
  }
  TIFFClose(tiff);
  // tiffinfo, libtiff's own tool, reads the file the same way.
  EXPECT_EQ(RunTool("tiffinfo '" + faxes[0].string() + "' | grep -q 'CCITT Group 4'"), 0);
}

TEST_F(FaxDeviceTest, ScalingToFaxRowsKeepsEveryInkRow) {
  // 204 rows become 196: single-row lines anywhere survive.
  constexpr int kWidth = 16, kHeight = 204, kStride = 2;
  // Eight of the 204 rows have to go, so plainly skipping rows would lose some of these lines.
  // Trying every position finds any such row.
  for (int line = 0; line < kHeight; ++line) {
    std::vector<uint8_t> page(kStride * kHeight, 0xFF);
    page[static_cast<size_t>(line) * kStride] = 0x7F;  // one pixel at x 0
    const FaxPage fax = ScaleToFaxRows(page.data(), kWidth, kHeight, kStride, 204);
    ASSERT_EQ(fax.height, 196);
    int ink = 0;
    // The input has ink as cleared bits, the fax rows as set bits, so the top bit of each row's
    // first byte counts the ink at x 0.
    for (int y = 0; y < fax.height; ++y) ink += fax.rows[static_cast<size_t>(y) * fax.stride] >> 7;
    EXPECT_EQ(ink, 1) << "line " << line;
  }
}

TEST_F(FaxDeviceTest, RunsTheSendCommandWithTheFileAsItsOnlyArgument) {
  const std::string script = Path("send fax.sh");  // a blank in the program's own name, too
  const std::string record = Path("sent.txt");
  {
    // The inner block closes the stream, so the script is completely written before it is run. The
    // script records its argument count and first argument in a .part file and then renames it, so
    // the loop below never sees a half-written record.
    std::ofstream out(script);
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record << ".part' && mv '" << record << ".part' '"
        << record << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  ASSERT_TRUE(WriteProfileString("Tessaly", "FaxSend", script.c_str()));
  Send(1);
  // Waits up to 200 x 25 ms = 5 seconds for the command to leave its record.
  for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::ifstream in(record);
  std::string count, file;
  std::getline(in, count);
  std::getline(in, file);
  EXPECT_EQ(count, "1");
  const auto faxes = Faxes();
  ASSERT_EQ(faxes.size(), 1u);
  // The whole path arrived as one argument, equal to the file in the outbox.
  EXPECT_EQ(file, faxes[0].string());
}

TEST_F(FaxDeviceTest, AMissingSendCommandFailsTheJobButKeepsTheFax) {
  ASSERT_TRUE(WriteProfileString("Tessaly", "FaxSend", Path("no-such-program").c_str()));
  HDC dc = CreateDC(kFaxDriver, kFaxDevice, kFaxPort, nullptr);
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  PatBlt(dc, 0, 0, 8, 8, BLACKNESS);
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  // The failure is reported when the job ends, after the fax has been written, so the file is
  // still there to be sent by other means.
  EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
  DeleteDC(dc);
  EXPECT_EQ(Faxes().size(), 1u);
}

TEST_F(FaxDeviceTest, TwoFaxesInOneSecondGetTwoNamesAndAbortLeavesNone) {
  Send(1);
  Send(1);
  // Two jobs this close together would overwrite each other if the name were built from the time
  // in seconds alone.
  EXPECT_EQ(Faxes().size(), 2u);
  HDC dc = CreateDC(kFaxDriver, kFaxDevice, kFaxPort, nullptr);
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  // A page is finished before the abort, so there is something to discard; the count staying at
  // two covers temporary files as well.
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  Escape(dc, ABORTDOC, 0, nullptr, nullptr);
  DeleteDC(dc);
  EXPECT_EQ(Faxes().size(), 2u);
}

}  // namespace
}  // namespace tessaly::test
