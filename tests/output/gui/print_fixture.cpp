/*
 * Gives each print test a private world: a scratch folder, a win.ini of its own, no system
 * printers and freshly reset printing state. SetUp points the environment at the folder before the
 * profile is reset and the print devices are installed, and TearDown undoes this in turn. The
 * other functions make printers and fields for the tests and read printed pages back. ReadPbm
 * turns a file into a MonoPage, on which InkBounds and InkCount then measure where and how much
 * was printed.
 */
#include "tests/output/gui/print_fixture.h"

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/app_globals.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "output/device_list.h"
#include "output/print_job.h"
#include "output/print_settings.h"
#include "output/printer_state.h"
#include "platform/base/global_memory.h"
#include "platform/base/profile.h"
#include "platform/gdi/device_context.h"
#include "platform/print/device_mode.h"
#include "platform/print/print_devices.h"
#include "view/gui/field_text.h"

namespace tessaly::test {
namespace {

// A fresh folder under $TESSALY_TEST_TMP (or /tmp), ending in '/'.
std::string NewScratchFolder() {
  const char* root = std::getenv("TESSALY_TEST_TMP");
  const std::string base = root && *root ? root : "/tmp";
  std::error_code ignored;
  // An error here needs no handling: without the base folder mkdtemp fails, and the empty result
  // stops SetUp at its ASSERT.
  std::filesystem::create_directories(base, ignored);
  std::string pattern = base + "/print-XXXXXX";
  // mkdtemp writes the chosen name over the six X's, so it needs a writable, zero-terminated
  // buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return "";
  return std::string(buffer.data()) + "/";
}

// GHND memory is movable and zeroed. Only the text is copied, and the one extra byte stays 0 as
// its terminator.
HGLOBAL TextBlock(const std::string& text) {
  const HGLOBAL block = GlobalAlloc(GHND, uint32_t(text.size() + 1));
  std::memcpy(GlobalLock(block), text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

}  // namespace

// Run before and after each test, so that neither an earlier test nor a failed one leaves state
// behind.
static void ResetPrinting() {
  ResetPrintDevices();
  ResetPrinterState();
  ResetPrintSettings();
  ResetPrintJob();
  FreeDeviceList();
  ResetAppGlobals();
}

void PrintFixture::SetUp() {
  ProgramDialogTest::SetUp();
  ResetPrinting();
  // Has to follow ResetPrinting, which resets the app globals.
  App().mainWindow = owner_;
  dir_ = NewScratchFolder();
  ASSERT_FALSE(dir_.empty());
  setenv("TESSALY_WIN_INI", (dir_ + "win.ini").c_str(), 1);
  // No scheduler: the machine's own printers stay out of the tests (the cli inherits it).
  setenv("CUPS_SERVER", (dir_ + "no-cups.sock").c_str(), 1);
  ResetProfile();
  WriteIni("");
  InstallPrintDevices();
  ResetDocument();
}

void PrintFixture::TearDown() {
  ResetPrinting();
  ReleaseFields();
  ProgramDialogTest::TearDown();
  unsetenv("TESSALY_WIN_INI");
  unsetenv("CUPS_SERVER");
  // Comes after the variables are removed, just as SetUp resets the profile after setting them.
  ResetProfile();
}

// Replaces the whole file. The stream is a temporary that closes at the end of its statement, so
// the text is on disk before the next call.
void PrintFixture::WriteIni(const std::string& text) {
  std::ofstream(dir_ + "win.ini") << text;
  ForgetSystemPrinters();
}

void PrintFixture::SetDefaultPrinter(const std::string& device, const std::string& driver, const std::string& port) {
  // The Windows form of this entry is device,driver,port in one value, so none of the three may
  // contain a comma.
  WriteProfileString("windows", "device", (device + "," + driver + "," + port).c_str());
}

std::vector<uint8_t> PrintFixture::RasterRecord(int dpi, int bandHeight, bool landscape) {
  DeviceMode mode;
  mode.deviceName = kRasterDevice;
  mode.xResolution = mode.yResolution = int16_t(dpi);
  mode.bandHeight = int16_t(bandHeight);
  mode.rasterFormat = kRasterPbm;
  mode.orientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  std::vector<uint8_t> record(kDeviceModeSize);
  WriteDeviceMode(mode, record);
  return record;
}

HDC PrintFixture::RasterDC(const std::string& path, int dpi, int bandHeight, bool landscape) {
  const std::vector<uint8_t> record = RasterRecord(dpi, bandHeight, landscape);
  return CreateDC(kRasterDriver, kRasterDevice, path.c_str(), record.data());
}

// Reads a binary PBM, where a set bit is black. A missing file, another format, a bad size or too
// few rows all give an empty page, so callers should check the size or the ink.
MonoPage ReadPbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  in >> magic;
  // Numbers, with '#' comments to the end of their line between them.
  auto number = [&in] {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    int value = 0;
    in >> value;
    return value;
  };
  const int width = number();
  const int height = number();
  // Exactly one whitespace byte separates the height from the pixels. Skipping more could swallow
  // pixel data, since a byte such as 0x20 is also a blank.
  in.get();
  if (magic != "P4" || width <= 0 || height <= 0) return MonoPage{};
  MonoPage page = MakeBlankPage(width, height);
  // Rows are padded to whole bytes: 2550 pixels take 319 bytes, the last two bits unused. The
  // highest bit of a byte is its leftmost pixel.
  const int rowBytes = (width + 7) / 8;
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  for (int y = 0; y < height; ++y) {
    in.read(reinterpret_cast<char*>(row.data()), rowBytes);
    if (!in) return MonoPage{};
    for (int x = 0; x < width; ++x)
      if (row[size_t(x / 8)] & (0x80 >> (x % 8))) SetInk(page, x, y);
  }
  return page;
}

InkBox InkBounds(const MonoPage& page, RECT area) {
  // Starts inside out, with left at the area's right edge and right just before its left edge. The
  // first ink pixel sets all four sides, and without ink right stays below left, which gives the
  // empty box. The area's edges are inclusive and are clipped to the page.
  InkBox box{area.right, area.bottom, area.left - 1, area.top - 1};
  for (int32_t y = std::max<int32_t>(area.top, 0); y <= std::min<int32_t>(area.bottom, page.height - 1); ++y)
    for (int32_t x = std::max<int32_t>(area.left, 0); x <= std::min<int32_t>(area.right, page.width - 1); ++x)
      if (page.isInk(x, y)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  if (box.right < box.left) return InkBox{};
  return box;
}

InkBox InkBounds(const MonoPage& page) {
  // RECT holds 16-bit values, so larger pages are measured only up to 32767.
  return InkBounds(page, RECT{0, 0, int16_t(std::min(page.width, 32767)), int16_t(std::min(page.height, 32767))});
}

int64_t InkCount(const MonoPage& page) {
  int64_t count = 0;
  for (int32_t y = 0; y < page.height; ++y)
    for (int32_t x = 0; x < page.width; ++x) count += page.isInk(x, y) ? 1 : 0;
  return count;
}

// Adds a text field in Arial and returns what AddField returns. With an IC the record goes through
// FitFieldToText, so callers may leave right and bottom at 0. Without one the rectangle is used as
// given.
int16_t AddPrintField(const std::string& text, RECT rect, int height, HDC ic) {
  FieldRecord record;
  InitNewFieldTemplate(record);
  record.kind = kFieldKindText;
  record.rect = rect;
  record.dataHandle = TextBlock(text);
  record.textLength = int16_t(text.size());
  record.font = LOGFONT{};
  record.font.lfHeight = int16_t(height);
  record.font.lfWeight = 400;
  // The name array was zeroed with the LOGFONT, and copying one character less than its size keeps
  // the last zero.
  std::strncpy(record.font.lfFaceName.data(), "Arial", record.font.lfFaceName.size() - 1);
  if (!IsNull(ic)) FitFieldToText(ic, record);
  return AddField(record);
}

}  // namespace tessaly::test
