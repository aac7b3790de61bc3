// Driver modules and EXTDEVICEMODE: the record's layout, size query, copy,
// modify, prompt (answered by the queue) and update round trips; the
// device entries of WIN.INI.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/print/device_mode.h"

#include "platform/base/byte_io.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/gdi/device_context.h"
#include "platform/print/driver_modules.h"
#include "platform/print/print_devices.h"
#include "tests/platform/print/print_test_support.h"
#include "tests/platform/support/print_answers.h"

namespace tessaly::test {
namespace {

// Each test gets the raster driver's module and its EXTDEVICEMODE entry fresh from SetUp, and most
// go through Call, which passes plain byte buffers as a program would. Results are read at fixed
// byte offsets instead of through the DeviceMode struct where the layout itself matters, so a
// shifted field shows up here. Prompts are answered in two ways: by an answer queued beforehand,
// or by a timer that operates the real Qt dialog.
class DeviceModeTest : public PrintTest {
protected:
  void SetUp() override {
    PrintTest::SetUp();
    module_ = LoadLibrary("TSRASTER.DRV");
    // Handles below 32 are load errors, so this has to hold before the handle goes to
    // GetProcAddress.
    ASSERT_GE(module_, 32);
    extDeviceMode_ = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(module_, "EXTDEVICEMODE"));
    ASSERT_NE(extDeviceMode_, nullptr);
  }
  void TearDown() override {
    FreeLibrary(module_);
    PrintTest::TearDown();
  }
  // A null `out` or `in` is passed on as a null pointer, which the size query and the
  // missing-buffer case depend on. The result is the record size for mode 0, otherwise IDOK,
  // IDCANCEL or -1. The port matters because stored defaults belong to a device and port together.
  int Call(std::vector<uint8_t>* out, const std::vector<uint8_t>* in, uint16_t mode, const char* port = "FILE:") {
    return extDeviceMode_(HWND{}, module_, out ? out->data() : nullptr, kRasterDevice, port,
                          in ? in->data() : nullptr, nullptr, mode);
  }
  // Byte 44 follows the 32-byte name, four 16-bit words (32 to 39) and four more bytes (40 to 43).
  static int16_t Orientation(const std::vector<uint8_t>& r) { return ByteReader(r, 44).i16(); }
  // The length is capped at 32 because a name that fills its field has no terminating zero.
  static std::string Name(const std::vector<uint8_t>& r) {
    return std::string(reinterpret_cast<const char*>(r.data()), strnlen(reinterpret_cast<const char*>(r.data()), 32));
  }
  HINSTANCE module_ = 0;
  LPFNDEVMODE extDeviceMode_ = nullptr;
};

TEST_F(DeviceModeTest, ModulesAreFoundByNameWithOrWithoutExtension) {
  // The folder, the letter case and the extension make no difference to the look-up, and the
  // entry's name is matched without regard to case as well.
  for (const char* name : {"TSRASTER", "tsraster.drv", "/some/where/TSPDF.DRV", "TSFAX.DRV", "CUPS.DRV"}) {
    HINSTANCE m = LoadLibrary(name);
    EXPECT_GE(m, 32) << name;
    EXPECT_NE(GetProcAddress(m, "ExtDeviceMode"), nullptr) << name;
    EXPECT_EQ(GetProcAddress(m, "DEVICEMODE"), nullptr) << name;
    EXPECT_TRUE(FreeLibrary(m));
  }
  EXPECT_LT(LoadLibrary("HPPCL5A.DRV"), 32);
  EXPECT_EQ(GetProcAddress(0, "EXTDEVICEMODE"), nullptr);
}

TEST_F(DeviceModeTest, CopyGivesTheDefaultsInTheRecordLayout) {
  EXPECT_EQ(Call(nullptr, nullptr, 0), kDeviceModeSize);
  std::vector<uint8_t> record(kDeviceModeSize, 0);
  ASSERT_EQ(Call(&record, nullptr, DM_COPY), IDOK);
  EXPECT_EQ(Name(record), kRasterDevice);
  EXPECT_EQ(Orientation(record), DMORIENT_PORTRAIT);
  // Reads on from byte 32: the layout version, a skipped word at 34, dmSize at 36 and the size of
  // the driver's own part at 38. The public part is 68 bytes, so the driver's part starts at byte
  // 68, where the update test finds the band height.
  ByteReader r(record, 32);
  EXPECT_EQ(r.u16(), kDeviceModeLayoutVersion);
  r.u16();
  EXPECT_EQ(r.u16(), 68);  // dmSize
  EXPECT_EQ(r.u16(), kDeviceModeSize - 68);
  EXPECT_EQ(ByteReader(record, 58).i16(), 300);  // dmPrintQuality
  EXPECT_EQ(ByteReader(record, 62).i16(), DMDUP_SIMPLEX);
  EXPECT_EQ(Call(nullptr, nullptr, DM_COPY), -1);  // no buffer
}

TEST_F(DeviceModeTest, PromptEditsTheGivenRecordAndCancelChangesNothing) {
  // Holds the untouched defaults, which the last check of this test compares against.
  std::vector<uint8_t> start(kDeviceModeSize, 0);
  ASSERT_EQ(Call(&start, nullptr, DM_COPY), IDOK);

  DeviceModeAnswer landscape;
  landscape.orientation = DMORIENT_LANDSCAPE;
  landscape.resolution = 600;
  QueueDeviceModeAnswer(landscape);
  std::vector<uint8_t> edited(kDeviceModeSize, 0);
  ASSERT_EQ(Call(&edited, &start, DM_PROMPT | DM_COPY | DM_MODIFY), IDOK);
  EXPECT_EQ(Orientation(edited), DMORIENT_LANDSCAPE);
  // The prompt has used up the queued answer; one left over would be taken by a later prompt.
  EXPECT_EQ(PendingDeviceModeAnswers(), 0);

  // The edited record makes a landscape 600 dpi context.
  HDC ic = CreateIC(kRasterDriver, kRasterDevice, kFilePort, edited.data());
  // Letter turned on its side is 11 inches across: 11 x 600 = 6600.
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 6600);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 600);
  DeleteDC(ic);

  // Modify starts from the given record; a cancelled dialog writes nothing.
  DeviceModeAnswer cancel;
  cancel.result = IDCANCEL;
  QueueDeviceModeAnswer(cancel);
  // Filled with 0xAB rather than zeros, so that even a zero written by the cancelled call would be
  // noticed.
  std::vector<uint8_t> untouched(kDeviceModeSize, 0xAB);
  EXPECT_EQ(Call(&untouched, &edited, DM_PROMPT | DM_COPY | DM_MODIFY), IDCANCEL);
  EXPECT_EQ(untouched, std::vector<uint8_t>(kDeviceModeSize, 0xAB));
  // No prompt this time: `edited` differs from the defaults, so an equal copy proves that
  // DM_MODIFY started from the given record.
  std::vector<uint8_t> copied(kDeviceModeSize, 0);
  ASSERT_EQ(Call(&copied, &edited, DM_COPY | DM_MODIFY), IDOK);
  EXPECT_EQ(copied, edited);

  // A record of another layout is not taken.
  std::vector<uint8_t> foreign(kDeviceModeSize, 0);
  // Byte 36 is the low byte of dmSize, so this record claims 40 bytes instead of 68. The call
  // still succeeds, but works from the defaults.
  foreign[36] = 40;
  ASSERT_EQ(Call(&copied, &foreign, DM_COPY | DM_MODIFY), IDOK);
  EXPECT_EQ(copied, start);
}

TEST_F(DeviceModeTest, UpdateStoresTheDefaultsPerDeviceAndPort) {
  DeviceModeAnswer answer;
  answer.orientation = DMORIENT_LANDSCAPE;
  // The resolution is left alone, so the width expected below is 11 x 300 = 3300.
  answer.bandHeight = 64;
  QueueDeviceModeAnswer(answer);
  std::vector<uint8_t> record(kDeviceModeSize, 0);
  ASSERT_EQ(Call(&record, nullptr, DM_PROMPT | DM_COPY | DM_UPDATE), IDOK);
  // This second call gives no input record and no prompt, so landscape can only come from what
  // DM_UPDATE stored.
  std::vector<uint8_t> again(kDeviceModeSize, 0);
  ASSERT_EQ(Call(&again, nullptr, DM_COPY), IDOK);
  EXPECT_EQ(Orientation(again), DMORIENT_LANDSCAPE);
  EXPECT_EQ(ByteReader(again, 68).i16(), 64);
  // Without a record, contexts use the stored defaults; another port has its own.
  HDC ic = CreateIC(kRasterDriver, kRasterDevice, kFilePort, nullptr);
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 3300);
  EXPECT_NE(GetDeviceCaps(ic, RASTERCAPS) & RC_BANDING, 0);
  DeleteDC(ic);
  // `again` held landscape from the earlier call; portrait now shows that the other port did not
  // pick up the defaults stored for FILE:.
  ASSERT_EQ(Call(&again, nullptr, DM_COPY, "/tmp/other.png"), IDOK);
  EXPECT_EQ(Orientation(again), DMORIENT_PORTRAIT);
}

TEST_F(DeviceModeTest, RecordValuesAreBroughtIntoRange) {
  // Unknown choices fall back to a default (orientation 7 to portrait, paper 99 to letter, format
  // 5 to PNG), while numbers move to the nearest limit: 10 dpi becomes 72 and 30000 becomes 1200.
  // The test looks at the values after writing and reading, not at which of the two corrects them.
  DeviceMode wild;
  wild.orientation = 7;
  wild.paperSize = 99;
  wild.copies = -3;
  wild.xResolution = 10;
  wild.yResolution = 30000;
  wild.bandHeight = -1;
  wild.rasterFormat = 5;
  std::vector<uint8_t> bytes(kDeviceModeSize);
  ASSERT_TRUE(WriteDeviceMode(wild, bytes));
  DeviceMode read;
  ASSERT_TRUE(ReadDeviceMode(bytes, read));
  EXPECT_EQ(read.orientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(read.paperSize, DMPAPER_LETTER);
  EXPECT_EQ(read.copies, 1);
  EXPECT_EQ(read.xResolution, 72);
  EXPECT_EQ(read.yResolution, 1200);
  EXPECT_EQ(read.bandHeight, 0);
  EXPECT_EQ(read.rasterFormat, kRasterPng);
  // Both spans are shorter than the 68-byte public part, and a short buffer is refused in either
  // direction.
  EXPECT_FALSE(ReadDeviceMode(std::span<const uint8_t>(bytes.data(), 40), read));
  EXPECT_FALSE(WriteDeviceMode(wild, std::span<uint8_t>(bytes.data(), 60)));
}

// The shown dialog, once it is up: `act` gets it (retried until it is shown).
void WhenDialogShows(std::function<void(QDialog*)> act) {
  // The driver call blocks while its dialog is open, so the answer has to be armed beforehand and
  // run from the dialog's own event loop. `act` is captured by value because this function returns
  // before the timer fires. Without a visible dialog the timer is set again for another 10 ms.
  QTimer::singleShot(10, [act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) return act(dialog);
    }
    WhenDialogShows(act);
  });
}

// The real setup dialog, driven as a user would: pick landscape and PBM, OK.
TEST_F(DeviceModeTest, TheBuiltInDialogEditsTheRecord) {
  std::vector<QString> labels;
  WhenDialogShows([&labels](QDialog* dialog) {
    const QList<QComboBox*> boxes = dialog->findChildren<QComboBox*>();
    for (QComboBox* box : boxes) {
      // The text is noted before the box is changed, so `labels` collects the defaults. findText
      // gives -1 where a choice is missing, which leaves the other boxes as they are.
      labels.push_back(box->currentText());
      if (box->findText("Landscape") >= 0) box->setCurrentIndex(box->findText("Landscape"));
      if (box->findText("PBM") >= 0) box->setCurrentIndex(box->findText("PBM"));
    }
    dialog->accept();
  });
  std::vector<uint8_t> record(kDeviceModeSize, 0);
  ASSERT_EQ(Call(&record, nullptr, DM_PROMPT | DM_COPY), IDOK);
  // Also fixes the order of the boxes, since the labels are collected as findChildren returns
  // them.
  EXPECT_EQ(labels, (std::vector<QString>{"Portrait", "Letter", "300 dpi", "512 rows", "PNG"}));
  DeviceMode read;
  ASSERT_TRUE(ReadDeviceMode(record, read));
  EXPECT_EQ(read.orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(read.rasterFormat, kRasterPbm);

  WhenDialogShows([](QDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(Call(&record, nullptr, DM_PROMPT | DM_COPY), IDCANCEL);
}



TEST_F(DeviceModeTest, WinIniOffersTheBuiltInDevicesBesideTheUsersOwn) {
  // No scheduler: the default printer is the PDF device.
  EXPECT_EQ(ProfileValue("windows", "device"), "PDF,TSPDF,FILE:");
  EXPECT_EQ(ProfileKeys("devices"), (std::vector<std::string>{"PDF", "Raster Printer", "Telvane"}));
  EXPECT_EQ(ProfileValue("devices", "Telvane"), "TSFAX,Fax/Modem");
  // Keys are found whatever their letter case.
  EXPECT_EQ(ProfileValue("devices", "raster printer"), "TSRASTER,FILE:");

  ASSERT_TRUE(WriteProfileString("windows", "device", "Raster Printer,TSRASTER,/tmp/x.png"));
  ASSERT_TRUE(WriteProfileString("devices", "HP LaserJet 4", "HPPCL5E,LPT1:,FILE:"));
  // The user's PDF entry takes the place of the built-in one: the key is listed once below, with
  // the user's port as its value.
  ASSERT_TRUE(WriteProfileString("devices", "PDF", "TSPDF,/tmp/out.pdf"));
  EXPECT_EQ(ProfileValue("windows", "device"), "Raster Printer,TSRASTER,/tmp/x.png");
  EXPECT_EQ(ProfileKeys("devices"), (std::vector<std::string>{"HP LaserJet 4", "PDF", "Raster Printer", "Telvane"}));
  EXPECT_EQ(ProfileValue("devices", "PDF"), "TSPDF,/tmp/out.pdf");
}

}  // namespace
}  // namespace tessaly::test
