/*
 * Sends faxes and works the fax setup dialog, then judges the result by the TIFF files in an
 * outbox folder, the profile and the printer state. SetUp names the outbox in the scratch win.ini
 * and installs a sample page. A dialog runs inside the command that opens it, so a test that
 * expects one queues its callback with QueueDialogAnswer before calling FaxCommand or
 * FaxSetupCommand. An answer still pending afterwards means that the dialog never came up.
 */
#include "output/gui/fax_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/process_globals.h"
#include "output/device_list.h"
#include "output/print_settings.h"
#include "output/printer_state.h"
#include "platform/base/control_messages.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/base/profile.h"
#include "platform/dialog/dialog.h"
#include "tests/platform/support/dialog_testing.h"
#include "platform/print/device_mode.h"
#include "tests/platform/support/print_answers.h"
#include "platform/print/print_devices.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"
#include "resources/samples/document_page.h"
#include "tests/output/gui/print_fixture.h"

namespace tessaly::test {
namespace {

constexpr int kUnanswered = 7;

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code a missing folder gives an empty list instead of an exception. The tests
  // that expect no fax need this, since SetUp only names the outbox and does not create it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".tif") files.push_back(entry.path().string());
  return files;
}

// What libtiff's own tool says of a file.
std::string TiffInfo(const std::string& path) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("tiffinfo '" + path + "' 2>&1").c_str(), "r"), pclose);
  std::array<char, 256> line{};
  while (pipe && fgets(line.data(), int(line.size()), pipe.get())) out += line.data();
  return out;
}

std::vector<std::string> ListLines(HWND dialog, int id) {
  std::vector<std::string> lines;
  const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, WPARAM(i), PointerParam(text, sizeof text));
    lines.push_back(text);
  }
  return lines;
}

// Picks a line by its text, as a user's click would. Without a matching line the selection stays
// as it was, though the notification is still sent.
void Select(HWND dialog, int list, const std::string& text) {
  const HWND box = GetDlgItem(dialog, list);
  const std::vector<std::string> lines = ListLines(dialog, list);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) SendMessage(box, LB_SETCURSEL, WPARAM(i), 0);
  // In the Windows API LB_SETCURSEL does not notify the dialog, so the test sends LBN_SELCHANGE
  // itself. The layout is that of 16-bit Windows: the control's id in wParam, its window and the
  // code packed into lParam.
  SendMessage(dialog, WM_COMMAND, WPARAM(list), MAKELPARAM(static_cast<uint16_t>(box), LBN_SELCHANGE));
}

class FaxTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    outbox_ = dir_ + "outbox";
    WriteIni("[Tessaly]\nFaxOutbox=" + outbox_ + "\n");
    InstallPageInDocument(MakeSampleForm(300), 300);
  }
  std::string outbox_;
};

// The fax needs its own offsets, mode and resolution. The test therefore starts from values that
// differ from the defaults and looks for the same ones after the command.
TEST_F(FaxTest, FaxSendsTheFormToTheOutboxAsGroup4AtFaxResolution) {
  Process().referenceDpi = 300;
  CurrentPrintSettings().printOffsetX = 48;
  CurrentPrintSettings().printOffsetY = -16;
  CurrentPrintSettings().mode = kModeTextOnly;  // the fax always sends form and text
  // Set so that the check below can see the command clear it. Unlike the print settings, this flag
  // does not come back.
  Printer().mergeCopyPrinter = true;
  FaxCommand(HWND{});
  EXPECT_TRUE(messages_.empty());
  const std::vector<std::string> faxes = FilesIn(outbox_);
  ASSERT_EQ(faxes.size(), 1u);
  const std::string info = TiffInfo(faxes[0]);
  EXPECT_NE(info.find("Image Width: 1728"), std::string::npos) << info;
  EXPECT_NE(info.find("CCITT Group 4"), std::string::npos) << info;
  // At 204 dots per inch across, 1728 pixels are about 8.5 inches, the width of letter paper.
  EXPECT_NE(info.find("Resolution: 204, 196"), std::string::npos) << info;
  // The Print settings and the reference resolution are as before.
  EXPECT_EQ(Process().referenceDpi, 300);
  EXPECT_EQ(CurrentPrintSettings().printOffsetX, 48);
  EXPECT_EQ(CurrentPrintSettings().printOffsetY, -16);
  EXPECT_EQ(CurrentPrintSettings().mode, kModeTextOnly);
  EXPECT_FALSE(Printer().mergeCopyPrinter);
  EXPECT_EQ(Devices().entries.size(), 0u);  // the list lives for the command only
}

TEST_F(FaxTest, WithoutADefaultFaxTheSetupComesFirstAndCancelSendsNothing) {
  // The profile names a fax device that does not exist, which counts as having no default. Without
  // these two keys Telvane is the default, as the setup test below shows.
  WriteIni("[Tessaly]\nFaxOutbox=" + outbox_ + "\nFaxDriver=Gone\nPort=COM9:\n");
  QueueDialogAnswer(IDD_FAX_SETUP, kUnanswered, [](HWND d) {
    EXPECT_EQ(ItemText(d, IDC_FAX_DEFAULT), "No Default Fax");
    // With no default there is nothing to confirm and no driver to set up, so Cancel is the way
    // out.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_FAX_SETUP)));
    Click(d, IDCANCEL);
  });
  FaxCommand(HWND{});
  // Shows that the dialog did open; an empty outbox alone would not prove it.
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_TRUE(FilesIn(outbox_).empty());
}

TEST_F(FaxTest, ChoosingADefaultInTheSetupSendsToIt) {
  WriteIni("[Tessaly]\nFaxOutbox=" + outbox_ + "\nFaxDriver=Gone\nPort=COM9:\n");
  QueueDialogAnswer(IDD_FAX_SETUP, kUnanswered, [](HWND d) {
    // The line has to be selected before the default button is clicked, as that button works on
    // the selection. After OK the same FaxCommand call goes on to send.
    Select(d, IDC_FAX_LIST, "Telvane on Fax/Modem");
    Click(d, IDC_FAX_SET_DEFAULT);
    Click(d, IDOK);
  });
  FaxCommand(HWND{});
  EXPECT_EQ(FilesIn(outbox_).size(), 1u);
  // The line "Telvane on Fax/Modem" is stored as two values, the device under FaxDriver and the
  // port under Port.
  char device[64] = {}, port[64] = {};
  GetProfileString("Tessaly", "FaxDriver", "", device, sizeof device);
  GetProfileString("Tessaly", "Port", "", port, sizeof port);
  EXPECT_STREQ(device, "Telvane");
  EXPECT_STREQ(port, "Fax/Modem");
}

TEST_F(FaxTest, FaxSetupListsTheFaxDevicesApartAndShowsTheOthersOnRequest) {
  QueueDialogAnswer(IDD_FAX_SETUP, kUnanswered, [](HWND d) {
    EXPECT_EQ(ItemText(d, IDC_FAX_DEFAULT), "Telvane on Fax/Modem");
    EXPECT_EQ(ListLines(d, IDC_FAX_LIST), std::vector<std::string>{"Telvane on Fax/Modem"});
    const std::vector<std::string> others = ListLines(d, IDC_FAX_OTHERS);
    EXPECT_NE(std::find(others.begin(), others.end(), "PDF on FILE:"), others.end());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_FAX_OTHERS)));
    // Nothing is selected yet. The button comes alive once a line is chosen, as checked further
    // down.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_FAX_SET_DEFAULT)));

    RECT before, after, list;
    GetWindowRect(d, &before);
    // Measured before the click and used for both comparisons: the dialog's bottom edge lies above
    // the list's at first and below it afterwards. The dialog grows to uncover the list.
    GetWindowRect(GetDlgItem(d, IDC_FAX_OTHERS), &list);
    EXPECT_LT(before.bottom, list.bottom);  // the second list is out of sight
    Click(d, IDC_FAX_MORE);
    GetWindowRect(d, &after);
    EXPECT_GT(after.bottom, list.bottom);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_FAX_OTHERS)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_FAX_MORE)));

    Select(d, IDC_FAX_OTHERS, "PDF on FILE:");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_FAX_SET_DEFAULT)));
    // A device from the other list can become the default fax too, even one that is no fax.
    Click(d, IDC_FAX_SET_DEFAULT);
    EXPECT_EQ(ItemText(d, IDC_FAX_DEFAULT), "PDF on FILE:");
    Click(d, IDOK);
  });
  FaxSetupCommand();
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  char device[64] = {}, port[64] = {};
  GetProfileString("Tessaly", "FaxDriver", "", device, sizeof device);
  GetProfileString("Tessaly", "Port", "", port, sizeof port);
  EXPECT_STREQ(device, "PDF");
  EXPECT_STREQ(port, "FILE:");
}

// Two answers are queued because two dialogs are nested: the fax setup opens the driver's dialog,
// which takes its answer from the device mode queue.
TEST_F(FaxTest, SetupRunsTheSelectedDevicesDriverDialog) {
  DeviceModeAnswer answer;
  answer.orientation = DMORIENT_LANDSCAPE;
  QueueDeviceModeAnswer(answer);
  QueueDialogAnswer(IDD_FAX_SETUP, kUnanswered, [](HWND d) {
    Click(d, IDC_FAX_SETUP);  // no selection: the default fax
    Click(d, IDCANCEL);
  });
  FaxSetupCommand();
  EXPECT_EQ(PendingDeviceModeAnswers(), 0);
  EXPECT_TRUE(Printer().printerLandscape);
  char stored[8] = {};
  GetProfileString("Telvane,Fax/Modem", "Orientation", "", stored, sizeof stored);
  // 2 is DMORIENT_LANDSCAPE. It is stored in the section named after device and port, and it
  // remains although the setup dialog itself is cancelled.
  EXPECT_STREQ(stored, "2");  // the driver's new defaults
}

}  // namespace
}  // namespace tessaly::test
