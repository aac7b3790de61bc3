/*
 * Sends the print and printer setup commands to a started program, with queued answers in place of
 * a user. Each test opens a copy of the sample form and queues its answers before the command,
 * because the dialogs and message boxes run inside it. It then checks the printed file, the
 * reference device, the main window or the recorded messages.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "document/process_globals.h"
#include "output/print_settings.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/gdi/device_context.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/print_answers.h"

namespace tessaly::test {
namespace {

// The File menu's printer commands in the running program, on the built-in
// raster printer (no scheduler, so no system queue comes in).
class OutputCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    setenv("CUPS_SERVER", (dir_ + "/no-cups.sock").c_str(), 1);
    page_ = dir_ + "/page.pbm";
    // The text lands after the [Tessaly] keys, so it opens a section of its own. The device entry
    // reads name, driver, port, and the port here is the file that receives the page. It has to be
    // in place before Start.
    WriteSettings("[windows]\ndevice=Raster Printer,TSRASTER," + page_ + "\n");
  }
  void TearDown() override {
    ShellTest::TearDown();
    unsetenv("CUPS_SERVER");
  }
  std::string page_;
};

TEST_F(OutputCommandsTest, TheReferenceDeviceIsTheDefaultPrinter) {
  ASSERT_TRUE(Start(CopySampleForm(dir_)));
  // A letter page is 8.5 inches wide, and 8.5 * 300 dpi = 2550.
  EXPECT_EQ(GetDeviceCaps(Shell().referenceDevice, HORZRES), 2550);  // the raster printer's letter page
  EXPECT_EQ(Process().referenceDpi, 300);
}

TEST_F(OutputCommandsTest, PrintRunsTheDialogPrintsAndMakesTheReferenceDeviceAgain) {
  ASSERT_TRUE(Start(CopySampleForm(dir_)));
  QueueDialogAnswer(IDD_PRINT, 0, [](HWND d) {
    SendMessage(d, WM_COMMAND, kModeFormOnly, 0);
    SendMessage(d, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_PRINT);
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_TRUE(std::filesystem::exists(page_));
  EXPECT_FALSE(IsNull(Shell().referenceDevice));
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OutputCommandsTest, CancelledPrintPrintsNothing) {
  ASSERT_TRUE(Start(CopySampleForm(dir_)));
  QueueDialogAnswer(IDD_PRINT, 0, [](HWND d) { SendMessage(d, WM_COMMAND, IDCANCEL, 0); });
  Command(IDM_PRINT);
  EXPECT_FALSE(std::filesystem::exists(page_));
  EXPECT_FALSE(IsNull(Shell().referenceDevice));
}

TEST_F(OutputCommandsTest, PrinterSetupAtAnotherResolutionRebuildsTheFonts) {
  ASSERT_TRUE(Start(CopySampleForm(dir_)));
  DeviceModeAnswer answer;
  answer.resolution = 600;
  QueueDeviceModeAnswer(answer);
  Command(IDM_PRINTER_SETUP);
  EXPECT_EQ(PendingDeviceModeAnswers(), 0);
  EXPECT_EQ(Process().referenceDpi, 600);
  EXPECT_FALSE(IsNull(Shell().referenceDevice));
  EXPECT_TRUE(IsWindow(Main()));
}

TEST_F(OutputCommandsTest, APrinterThatCannotBeReopenedClosesTheProgram) {
  ASSERT_TRUE(Start(CopySampleForm(dir_)));
  // Replaces the settings under the running program, so the printer it started with is gone when
  // the command looks for it.
  WriteSettings("[windows]\ndevice=\n");
  QueueMessageBoxAnswer(IDOK);  // Printer Setup: "Printer driver not installed!"
  QueueMessageBoxAnswer(IDOK);  // the reference device: the same
  QueueMessageBoxAnswer(IDNO);  // closing: "Save changed data ?" when the form counts as changed
  Command(IDM_PRINTER_SETUP);
  // The save question is a third box only if the form counts as changed, hence at least two. The
  // ASSERT also stops the test before the indexing below could run past the end.
  ASSERT_GE(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], "Printer driver not installed!");
  EXPECT_EQ(Messages()[1], "Printer driver not installed!");
  EXPECT_FALSE(IsWindow(Main()));
}

}  // namespace
}  // namespace tessaly::test
