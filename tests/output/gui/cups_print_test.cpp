// Printing on a CUPS queue for real: a private scheduler whose queue writes
// each job's document to a file, the queue the default printer, and the
// Print command and dialog as the user runs them. The job is read back with
// Ghostscript and poppler.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "document/form_file_writer.h"
#include "document/process_globals.h"
#include "output/gui/print_dialog.h"
#include "output/gui/print_page.h"
#include "output/print_settings.h"
#include "platform/base/message_box_codes.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/print/print_devices.h"
#include "resources/resource_ids.h"
#include "resources/samples/document_page.h"
#include "tests/output/gui/print_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/private_cups.h"

namespace tessaly::test {
namespace {

constexpr int kUnanswered = 7;

std::string ShellOutput(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  std::array<char, 4096> chunk{};
  size_t n;
  while (pipe && (n = fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0) out.append(chunk.data(), n);
  return out;
}

// The queue's PPD: Letter with 0.25 inch left and right and 0.5 inch top and
// bottom unprintable, so at 300 dpi HORZRES 2400, VERTRES 3000 and the
// printing offset (75, 150).
class CupsPrintTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    ASSERT_TRUE(cups_.start()) << cups_.error();
    ASSERT_TRUE(cups_.addQueue("office"));
    ASSERT_TRUE(cups_.setDefault("office"));
    cups_.use();
    ForgetSystemPrinters();
    Process().referenceDpi = 300;
    page_ = MakeSampleForm(300);
    InstallPageInDocument(page_, 300);
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    AddPrintField("Jane Public", RECT{330, 690, 0, 0}, 50, ic);
    DeleteDC(ic);
  }
  int Run(std::function<void(HWND)> act) {
    QueueDialogAnswer(IDD_PRINT, kUnanswered, std::move(act));
    return RunPrintDialog(owner_);
  }
  // The job's PDF, its page rendered at 300 dpi.
  MonoPage JobPage(std::string* text = nullptr) {
    const std::string pdf = cups_.waitForOutput("office");
    EXPECT_FALSE(pdf.empty());
    const std::string path = dir_ + "job.pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    if (text) *text = ShellOutput("pdftotext '" + path + "' -");
    ShellOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pbmraw -r300 -sOutputFile='" + dir_ + "job.pbm' '" + path + "'");
    return ReadPbm(dir_ + "job.pbm");
  }
  PrivateCups cups_;
  MonoPage page_;
};

TEST_F(CupsPrintTest, ThePrintCommandSendsThePageToTheDefaultQueue) {
  PrintCommand();
  EXPECT_TRUE(messages_.empty());
  std::string text;
  const MonoPage paper = JobPage(&text);
  ASSERT_EQ(paper.width, 2550);
  ASSERT_EQ(paper.height, 3300);
  EXPECT_NE(text.find("Jane Public"), std::string::npos) << text;
  // The image's corner at the printable area's corner, cut at its edges.
  int64_t wrong = 0;
  for (int32_t y = 0; y < paper.height; ++y)
    for (int32_t x = 0; x < paper.width; ++x) {
      const bool printable = x >= 75 && x < 75 + 2400 && y >= 150 && y < 150 + 3000;
      if (!printable || (x >= 300 && x < 1300 && y >= 800 && y < 900)) continue;  // the text's line apart
      wrong += paper.isInk(x, y) != page_.isInk(x - 75, y - 150) ? 1 : 0;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(CupsPrintTest, ThePrintDialogKnowsTheQueuesPrintableArea) {
  Run([](HWND d) {
    Click(d, kOptionHorzCenter);
    EXPECT_EQ(CurrentPrintSettings().printOffsetX, -75);  // (2400 - 2550) / 2
    Click(d, kModeTextOnly);
    EXPECT_TRUE(IsDlgButtonChecked(d, kOptionPaperMargin));
    EXPECT_EQ(CurrentPrintSettings().printOffsetX, -75);
    EXPECT_EQ(CurrentPrintSettings().printOffsetY, -150);
    Click(d, IDCANCEL);
  });
}

// Pre-printed paper: text only with the image's corner on the paper's
// corner puts each text where the form has it on the paper.
TEST_F(CupsPrintTest, TextOnlyLandsOnThePaperWhereTheFormHasIt) {
  Run([](HWND d) {
    Click(d, kModeTextOnly);
    Click(d, IDOK);
  });
  // OK keeps the margins as the boxes show them (-0.3 and -0.5 inch), in
  // multiples of 8: the image's corner lands that far from the paper's.
  const int dx = 75 + CurrentPrintSettings().printOffsetX;
  const int dy = 150 + CurrentPrintSettings().printOffsetY;
  EXPECT_EQ(CurrentPrintSettings().printOffsetX, -88);
  EXPECT_EQ(CurrentPrintSettings().printOffsetY, -144);
  PrintCommand();
  std::string text;
  const MonoPage paper = JobPage(&text);
  EXPECT_NE(text.find("Jane Public"), std::string::npos);
  const InkBox ink = InkBounds(paper);
  ASSERT_FALSE(ink.empty());
  // Only the text, in the form's name box shifted by (dx, dy): from x 331,
  // the text cell standing on the field's bottom edge.
  EXPECT_GE(ink.left, 331 + dx);
  EXPECT_LE(ink.left, 340 + dx);
  EXPECT_GE(ink.top, 690 + dy);
  EXPECT_LE(ink.bottom, 760 + dy);
}

TEST_F(CupsPrintTest, TheCliPrintsOnTheQueueByName) {
  const std::string form = dir_ + "form.TSM";
  ASSERT_TRUE(WriteFormFile(form));
  const std::string out = ShellOutput("env TESSALY_WIN_INI='" + dir_ + "win.ini' '" + TESSALY_CLI_PATH + "' print '" +
                                      form + "' --mode text --printer office; echo status=$?");
  EXPECT_NE(out.find("status=0"), std::string::npos) << out;
  std::string text;
  JobPage(&text);
  EXPECT_NE(text.find("Jane Public"), std::string::npos) << text;
}

}  // namespace
}  // namespace tessaly::test
