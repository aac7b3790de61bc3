// CUPS queues for real: a private scheduler with file-device queues. The
// queues and the default printer appear in WIN.INI as lpstat reports them,
// the printable area comes from the queue's PPD, and a job arrives as a PDF
// holding the page image and the text.
#include <QApplication>
#include <QDialog>
#include <QSpinBox>
#include <QTimer>
#include <cups/cups.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/base/byte_io.h"
#include "platform/base/message_box_codes.h"
#include "platform/print/device_mode.h"
#include "platform/print/driver_modules.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_escapes.h"
#include "tests/platform/print/print_test_support.h"
#include "tests/platform/support/private_cups.h"

namespace tessaly::test {
namespace {




class CupsDeviceTest : public PrintTest {
protected:
  void SetUp() override {
    PrintTest::SetUp();
    cups_ = std::make_unique<PrivateCups>();
    ASSERT_TRUE(cups_->start()) << cups_->error();
    ASSERT_TRUE(cups_->addQueue("testq"));
    ASSERT_TRUE(cups_->addQueue("officefax"));
    ASSERT_TRUE(cups_->addQueue("labeller", "Tessaly Fax Modem"));
    ASSERT_TRUE(cups_->setDefault("testq"));
    cups_->use();
    ForgetSystemPrinters();
  }
  void TearDown() override {
    cups_.reset();
    PrintTest::TearDown();
  }
  std::unique_ptr<PrivateCups> cups_;
};

TEST_F(CupsDeviceTest, QueuesAndTheDefaultAreWhatLpstatSays) {
  // lpstat -p lists "printer NAME is ...", lpstat -d "system default destination: NAME".
  std::istringstream printers(cups_->tool("lpstat -p"));
  std::vector<std::string> fromLpstat;
  for (std::string line; std::getline(printers, line);) {
    if (line.rfind("printer ", 0) == 0) fromLpstat.push_back(line.substr(8, line.find(' ', 8) - 8));
  }
  std::sort(fromLpstat.begin(), fromLpstat.end());
  std::vector<std::string> expected = fromLpstat;
  for (const char* builtIn : {"PDF", "Raster Printer", "Telvane"}) expected.push_back(builtIn);
  EXPECT_EQ(ProfileKeys("devices"), expected);
  ASSERT_NE(cups_->tool("lpstat -d").find("system default destination: testq"), std::string::npos);
  EXPECT_EQ(ProfileValue("windows", "device"), "testq,CUPS,file://" + cups_->outputPath("testq"));
  EXPECT_EQ(ProfileValue("devices", "testq"), "CUPS,file://" + cups_->outputPath("testq"));
  // A queue whose name or make and model says fax has the fax driver.
  EXPECT_EQ(ProfileValue("devices", "officefax").rfind("CUPSFAX,", 0), 0u);
  EXPECT_EQ(ProfileValue("devices", "labeller").rfind("CUPSFAX,", 0), 0u);

  // A queue removed in the system is gone at the next look-up.
  ASSERT_TRUE(cups_->removeQueue("labeller"));
  ForgetSystemPrinters();
  EXPECT_EQ(ProfileValue("devices", "labeller"), "");
  // The user's own [devices] replace the system's queues; the built-ins stay.
  ASSERT_TRUE(WriteProfileString("devices", "Old Printer", "HPPCL5E,LPT1:"));
  EXPECT_EQ(ProfileKeys("devices"), (std::vector<std::string>{"Old Printer", "PDF", "Raster Printer", "Telvane"}));
}

TEST_F(CupsDeviceTest, PrintableAreaComesFromThePpd) {
  HDC dc = CreateDC(kCupsDriver, "testq", "ignored", nullptr);
  ASSERT_FALSE(IsNull(dc));
  // Letter at 300 dpi less 0.25 inch left and right, 0.5 inch top and bottom.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2400);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3000);
  POINT offset;
  ASSERT_EQ(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
  EXPECT_EQ(offset.x, 75);
  EXPECT_EQ(offset.y, 150);
  DeleteDC(dc);
  EXPECT_TRUE(IsNull(CreateDC(kCupsDriver, "no-such-queue", "x", nullptr)));
  EXPECT_TRUE(IsNull(CreateIC(kCupsDriver, "no-such-queue", "x", nullptr)));
}

TEST_F(CupsDeviceTest, AJobArrivesAsAPdfWithThePageAndItsText) {
  HDC dc = CreateDC(kCupsDriver, "testq", "", nullptr);
  ASSERT_FALSE(IsNull(dc));
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  PatBlt(dc, 0, 0, 300, 30, BLACKNESS);  // a bar at the printable corner
  LOGFONT lf{};
  lf.lfHeight = -42;
  std::snprintf(lf.lfFaceName.data(), lf.lfFaceName.size(), "%s", "Arial");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  ASSERT_TRUE(TextOut(dc, 0, 100, "Invoice 2024-117", 16));
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  DeleteObject(font);

  const std::string pdf = cups_->waitForOutput("testq");
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u) << "nothing arrived";
  const std::string file = Path("arrived.pdf");
  std::ofstream(file, std::ios::binary) << pdf;
  EXPECT_NE(ToolOutput("pdftotext '" + file + "' -").find("Invoice 2024-117"), std::string::npos);
  const std::string images = ToolOutput("pdfimages -list '" + file + "'");
  EXPECT_NE(images.find(" 1  image "), std::string::npos) << images;
  // Rendered on the whole paper, the bar sits at the printable area's corner.
  ASSERT_EQ(RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -r300 -sDEVICE=pbmraw -o '" + Path("arrived.pbm") + "' '" + file + "'"), 0);
  const Bitmap1 page = ReadPbm(Path("arrived.pbm"));
  ASSERT_EQ(page.width, 2550);
  ASSERT_EQ(page.height, 3300);
  EXPECT_TRUE(page.at(75, 150));
  EXPECT_TRUE(page.at(374, 179));
  EXPECT_FALSE(page.at(74, 150));
  EXPECT_FALSE(page.at(75, 149));
  EXPECT_FALSE(page.at(375, 179));
  EXPECT_FALSE(page.at(374, 180));
}

TEST_F(CupsDeviceTest, AnAbortedJobSendsNothing) {
  HDC dc = CreateDC(kCupsDriver, "testq", "", nullptr);
  ASSERT_GT(Escape(dc, STARTDOC, 7, "Tessaly", nullptr), 0);
  PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  Escape(dc, ABORTDOC, 0, nullptr, nullptr);
  DeleteDC(dc);
  EXPECT_TRUE(cups_->tool("lpstat -W all -o testq").empty());
}

// Qt's print dialog for the queue, as a user answers it: two copies, OK.
TEST_F(CupsDeviceTest, SetupShowsQtsPrintDialogForTheQueue) {
  HINSTANCE module = LoadLibrary("CUPS.DRV");
  ASSERT_GE(module, 32);
  auto extDeviceMode = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(module, "EXTDEVICEMODE"));
  static bool shown;
  shown = false;
  std::function<void()> answer;
  answer = [&answer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      shown = true;
      for (QSpinBox* box : dialog->findChildren<QSpinBox*>()) {
        if (box->objectName() == "copies") box->setValue(2);
      }
      dialog->accept();
      return;
    }
    QTimer::singleShot(10, answer);
  };
  QTimer::singleShot(10, answer);
  std::vector<uint8_t> record(kDeviceModeSize, 0);
  EXPECT_EQ(extDeviceMode(HWND{}, module, record.data(), "testq", "", nullptr, nullptr, DM_PROMPT | DM_COPY), IDOK);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ByteReader(record, 54).i16(), 2);  // dmCopies
  EXPECT_EQ(ByteReader(record, 44).i16(), DMORIENT_PORTRAIT);
  FreeLibrary(module);
}

}  // namespace
}  // namespace tessaly::test
