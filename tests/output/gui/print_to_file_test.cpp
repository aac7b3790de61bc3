// The question for the output file of a job on the port "FILE:", asked by
// the print layer at STARTDOC while the "Printing" dialog is up.
#include "output/gui/print_to_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/process_globals.h"
#include "output/gui/print_job.h"
#include "output/gui/print_page.h"
#include "output/print_job.h"
#include "platform/gdi/device_context.h"
#include "platform/print/print_devices.h"
#include "platform/window/window.h"
#include "resources/samples/document_page.h"
#include "tests/output/gui/print_fixture.h"
#include "tests/platform/support/commdlg_answers.h"

namespace tessaly::test {
namespace {

using PrintToFileTest = PrintFixture;

// Owned by the main window, the question was kept behind the "Printing"
// dialog made a moment before it (the window manager left the focus there,
// so typing the name went nowhere), and that dialog's Cancel stayed usable
// while the question was open.
TEST_F(PrintToFileTest, TheQuestionBelongsToThePrintingDialog) {
  InstallPageInDocument(MakeBlankPage(200, 100), 300);
  InstallPrintToFile();
  const std::string path = dir_ + "asked.pdf";
  QueueFileDialogAnswer(path);
  const HDC dc = CreateDC(kPdfDriver, kPdfDevice, kFilePort, nullptr);
  ASSERT_FALSE(IsNull(dc));
  Process().referenceDpi = 300;
  ASSERT_TRUE(BeginPrintJob(dc));  // STARTDOC asks for the file
  const HWND printing = PrintJob().abortDialog;
  ASSERT_NE(printing, HWND{});
  ASSERT_EQ(CommonDialogs().fileCalls.size(), 1u);
  EXPECT_EQ(CommonDialogs().fileCalls[0].owner, printing);
  EXPECT_NE(CommonDialogs().fileCalls[0].owner, owner_);
  EXPECT_EQ(PrintPage(dc, PrintMode::FormAndText), PrintOutcome::Printed);
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tessaly::test
