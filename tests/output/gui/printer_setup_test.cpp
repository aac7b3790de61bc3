/*
 * Runs the choosing, storing and replacing of printer settings against the built-in raster and PDF
 * devices. The state in play is the device-mode block held by Printer(): the first printer context
 * fills it, and a confirmed setup or another default printer changes it. Driver dialogs are
 * answered from a queue, so an answer must be queued before the call that opens the dialog. Error
 * messages are captured and checked by string id.
 */
#include "output/gui/printer_setup.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "document/process_globals.h"
#include "output/printer_spec.h"
#include "output/printer_state.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/gdi/device_context.h"
#include "platform/print/device_mode.h"
#include "tests/platform/support/print_answers.h"
#include "platform/print/print_devices.h"
#include "tests/output/gui/print_fixture.h"

namespace tessaly::test {
namespace {

class PrinterSetupTest : public PrintFixture {
 protected:
  void SetUp() override {
    // Must run first: the port is built from the scratch folder and the printer goes into the
    // scratch WIN.INI.
    PrintFixture::SetUp();
    port_ = dir_ + "page.pbm";
    SetDefaultPrinter(kRasterDevice, kRasterDriver, port_);
  }
  // The stored record's bytes.
  static std::vector<uint8_t> StoredRecord() {
    const HGLOBAL block = Printer().printerDevMode;
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    // Without a lock there is nothing to read or unlock, and the caller gets an empty vector.
    if (!bytes) return {};
    std::vector<uint8_t> record(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    return record;
  }
  static DeviceMode StoredMode() {
    DeviceMode mode;
    EXPECT_TRUE(ReadDeviceMode(StoredRecord(), mode));
    return mode;
  }
  // Makes a printer device context and lets it go again.
  static void TouchPrinter() {
    const HDC dc = CreatePrinterDC();
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_FALSE(IsNull(dc));
    DeleteDC(dc);
  }
  std::string port_;
};

TEST_F(PrinterSetupTest, TheFirstDeviceContextKeepsTheDriversSettings) {
  // The driver's defaults say landscape (stored as a fax setup would).
  DeviceModeAnswer answer;
  answer.orientation = DMORIENT_LANDSCAPE;
  QueueDeviceModeAnswer(answer);
  // With true the driver's dialog takes the queued answer, and landscape becomes the driver's own
  // default.
  ConfigureDevice(HWND{}, kRasterDevice, kRasterDriver, port_.c_str(), true);
  EXPECT_EQ(PendingDeviceModeAnswers(), 0);
  // ConfigureDevice sets this flag too; clearing it proves that the first context sets it from the
  // new record.
  Printer().printerLandscape = false;
  EXPECT_EQ(Printer().printerDevMode, 0);

  TouchPrinter();
  ASSERT_NE(Printer().printerDevMode, 0);
  EXPECT_EQ(DevModeDeviceName(StoredRecord()), kRasterDevice);
  EXPECT_EQ(StoredMode().orientation, DMORIENT_LANDSCAPE);
  EXPECT_TRUE(Printer().printerLandscape);

  // The record is the program's: later contexts use it as it is.
  const HGLOBAL kept = Printer().printerDevMode;
  TouchPrinter();
  EXPECT_EQ(Printer().printerDevMode, kept);
}

TEST_F(PrinterSetupTest, AnotherDefaultPrinterDropsTheStoredRecord) {
  TouchPrinter();
  EXPECT_EQ(DevModeDeviceName(StoredRecord()), kRasterDevice);
  // The stored record still names the raster printer at this point, so the next context may not
  // reuse it.
  SetDefaultPrinter(kPdfDevice, kPdfDriver, dir_ + "out.pdf");
  TouchPrinter();
  EXPECT_EQ(DevModeDeviceName(StoredRecord()), kPdfDevice);
}

TEST_F(PrinterSetupTest, CancellingTheDriverDialogKeepsThePreviousSettings) {
  TouchPrinter();
  const std::vector<uint8_t> before = StoredRecord();
  int changes = 0;
  DeviceModeAnswer answer;
  answer.result = IDCANCEL;
  // Changed values accompany IDCANCEL, so a setup that took them over anyway would show in the
  // record, the callback count or the reference resolution.
  answer.orientation = DMORIENT_LANDSCAPE;
  answer.resolution = 600;
  QueueDeviceModeAnswer(answer);
  RunPrinterSetup([&](HDC) { ++changes; });
  EXPECT_EQ(PendingDeviceModeAnswers(), 0);
  EXPECT_EQ(StoredRecord(), before);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Process().referenceDpi, 300);
}

TEST_F(PrinterSetupTest, ConfirmingAnotherResolutionMakesItTheReferenceAndRebuildsTheFonts) {
  Process().referenceDpi = 300;
  std::vector<int> resolutions;
  DeviceModeAnswer higher;
  higher.resolution = 600;
  QueueDeviceModeAnswer(higher);
  // The callback runs because 600 differs from the reference 300, and it gets a context already at
  // the new resolution.
  RunPrinterSetup([&](HDC dc) { resolutions.push_back(GetDeviceCaps(dc, LOGPIXELSX)); });
  EXPECT_EQ(resolutions, std::vector<int>{600});
  EXPECT_EQ(Process().referenceDpi, 600);
  EXPECT_EQ(StoredMode().xResolution, 600);
  // For this program only: the driver's own defaults are as they were.
  DeviceMode defaults;
  ASSERT_TRUE(ReadDeviceMode(DriverSettings(kRasterDriver, kRasterDevice, port_.c_str()), defaults));
  EXPECT_EQ(defaults.xResolution, 300);

  // Confirming the same resolution again changes nothing.
  DeviceModeAnswer landscape;
  // The resolution is left unanswered, so the 600 expected below cannot come from the driver,
  // whose default is still 300.
  landscape.orientation = DMORIENT_LANDSCAPE;
  QueueDeviceModeAnswer(landscape);
  RunPrinterSetup([&](HDC dc) { resolutions.push_back(GetDeviceCaps(dc, LOGPIXELSX)); });
  EXPECT_EQ(resolutions.size(), 1u);
  EXPECT_EQ(StoredMode().orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(StoredMode().xResolution, 600);  // the dialog started from the stored record
  EXPECT_TRUE(Printer().printerLandscape);
}

TEST_F(PrinterSetupTest, TheMergeCopyRuleFollowsTheDeviceName) {
  // Both names use the same driver, so only the device name can decide the flag; the second must
  // also turn it back off.
  SetDefaultPrinter("hp deskjet 1200c/PS", kRasterDriver, port_);
  TouchPrinter();
  EXPECT_TRUE(Printer().mergeCopyPrinter);
  SetDefaultPrinter("HP DeskJet 1200", kRasterDriver, port_);
  TouchPrinter();
  EXPECT_FALSE(Printer().mergeCopyPrinter);
}

TEST_F(PrinterSetupTest, MissingPrintersAreReported) {
  WriteIni("[windows]\ndevice=\n");
  EXPECT_TRUE(IsNull(CreatePrinterIC()));
  RunPrinterSetup(nullptr);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].stringId, 21);
  EXPECT_EQ(messages_[1].stringId, 21);

  messages_.clear();
  // Here an entry exists but its driver does not: making a context reports 19, while the setup
  // still reports 21.
  SetDefaultPrinter("Nowhere", "NODRIVER", "LPT1:");
  EXPECT_TRUE(IsNull(CreatePrinterDC()));
  EXPECT_TRUE(IsNull(CreatePrinterIC()));
  RunPrinterSetup(nullptr);  // no such driver module
  ASSERT_EQ(messages_.size(), 3u);
  EXPECT_EQ(messages_[0].stringId, 19);
  EXPECT_EQ(messages_[1].stringId, 19);
  EXPECT_EQ(messages_[2].stringId, 21);
}

TEST_F(PrinterSetupTest, ConfigureDeviceStoresTheDriversDefaultsAndTheOrientation) {
  ConfigureDevice(HWND{}, kRasterDevice, kRasterDriver, port_.c_str(), false);  // no dialog
  EXPECT_FALSE(Printer().printerLandscape);
  DeviceModeAnswer answer;
  answer.orientation = DMORIENT_LANDSCAPE;
  QueueDeviceModeAnswer(answer);
  ConfigureDevice(HWND{}, kRasterDevice, kRasterDriver, port_.c_str(), true);
  EXPECT_TRUE(Printer().printerLandscape);
  // Unlike RunPrinterSetup, which leaves the driver's defaults alone, this call writes the choice
  // back to them.
  EXPECT_EQ(DevModeOrientation(DriverSettings(kRasterDriver, kRasterDevice, port_.c_str())), kOrientationLandscape);
}

}  // namespace
}  // namespace tessaly::test
