// Scanning in the real program, headless: File, Select Source and Acquire,
// the scanner's dialog driven as a user drives it (mode, resolution, page
// size, Scan, Cancel, Close), and what becomes of the document and menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <chrono>
#include <cstring>
#include <functional>

#include "app/gui/shell_state.h"
#include "app/gui/start_up.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/menu_flags.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/profile.h"
#include "platform/base/window_messages.h"
#include "tests/platform/support/commdlg_answers.h"
#include "platform/menu/menu.h"
#include "tests/platform/support/message_box_answers.h"
#include "platform/scan/source_manager.h"
#include "platform/scan/source_ui.h"
#include "platform/scan_dialogs/scanner_dialog_qt.h"
#include "platform/scan_dialogs/select_source_dialog_qt.h"
#include "platform/window/message_queue.h"
#include "resources/command_ids.h"
#include "scan/twain_state.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/platform/support/modal_answer.h"
#include "tests/support/sane_test_config.h"
#include "tests/support/scanimage_run.h"

namespace tessaly::test {
namespace {

// Long enough for a slow scan, yet finite, so a page that does not arrive fails the test instead
// of hanging it.
constexpr auto kPumpLimit = std::chrono::seconds(60);

class AcquireTest : public ShellTest {
protected:
  // The scanner configuration is in place before the program starts. A derived fixture has to fill
  // extraTestConf_ before calling this, since the text is joined here.
  void SetUp() override {
    ShellTest::SetUp();
    UseSaneTestBackend(std::string(kLetterTestConf) + extraTestConf_);
    ASSERT_TRUE(Start());
  }

  // The program's own loop, until `done` (false after a minute).
  bool PumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + kPumpLimit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      MSG msg;
      // Takes one message per round, so the condition is looked at again after each.
      if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        HandleLoopMessage(msg);
      } else {
        // Yields for a moment when the queue is empty, instead of spinning while the scanner
        // works.
        QThread::msleep(2);
      }
    }
    return true;
  }

  // As a modal loop (a message box of the main window) does for `seconds`:
  // messages dispatched, none offered to the source.
  void PumpModally(double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < limit) {
      MSG msg;
      if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        // Dispatches directly, without HandleLoopMessage; that is the whole difference from
        // PumpUntil.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      } else {
        QThread::msleep(2);
      }
    }
  }

  // A hidden dialog counts as gone, so null means that the user sees no scanner dialog.
  static QDialog* ScannerDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == kScannerDialogName && widget->isVisible()) return qobject_cast<QDialog*>(widget);
    return nullptr;
  }
  // Looks the control up afresh on each call, as the dialog may have closed since the last one.
  // Gives null when the dialog or the named child is missing.
  template <typename T>
  T* Control(const char* name) {
    QDialog* dialog = ScannerDialog();
    return dialog ? dialog->findChild<T*>(name) : nullptr;
  }
  // Picks `text` in a list box of the dialog as the user would.
  void Choose(const char* box, const QString& text) {
    QComboBox* combo = Control<QComboBox>(box);
    ASSERT_NE(combo, nullptr) << box;
    const int index = combo->findText(text);
    // findText gives -1 for a text that is not in the list.
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand.
    emit combo->activated(index);
  }
  void TypeResolution(int dpi) {
    QSpinBox* box = Control<QSpinBox>(kResolutionBoxName);
    ASSERT_NE(box, nullptr);
    box->setValue(dpi);
    // setValue does not emit editingFinished, which a user causes by leaving the box or pressing
    // Enter.
    emit box->editingFinished();
  }
  void Click(const char* button) {
    QPushButton* push = Control<QPushButton>(button);
    ASSERT_NE(push, nullptr) << button;
    // A disabled button ignores click() silently, so without this check the test would go on as if
    // the click had worked.
    ASSERT_TRUE(push->isEnabled()) << button;
    push->click();
  }
  // An empty result means either a blank label or no dialog at all.
  std::string DialogMessage() {
    QLabel* label = Control<QLabel>(kScanMessageName);
    return label ? label->text().toStdString() : "";
  }
  bool Greyed(uint16_t item) { return GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_GRAYED; }
  // Acquire, then line art at `dpi` on a page of `pageSize`.
  void AcquireLineArt(int dpi, const char* pageSize) {
    // The dialog is up by the time the command returns, so it can be looked for without pumping
    // messages.
    Command(IDM_ACQUIRE);
    ASSERT_NE(ScannerDialog(), nullptr);
    Choose(kScanModeName, kLineArtText);
    TypeResolution(dpi);
    Choose(kPageSizeName, pageSize);
  }
  void OpenSample() {
    // The copy is made once per test; later calls open the same file again.
    if (sample_.empty()) sample_ = CopySampleForm(dir_);
    // Queued first, because the file dialog asks for its answer while the command runs.
    QueueFileDialogAnswer(sample_);
    Command(IDM_OPEN);
    ASSERT_NE(Doc().pageImage, 0);
  }
  // Copies stride times height bytes, so a page can still be compared after it was replaced. A
  // page must be loaded. Widening before the multiplication keeps the product from overflowing 32
  // bits.
  std::vector<uint8_t> PageBytes() {
    const FormDocument& doc = Doc();
    const auto* bits = LockAs<const uint8_t>(doc.pageImage);
    std::vector<uint8_t> bytes(bits, bits + size_t(doc.imageInfo.stride) * size_t(doc.imageInfo.height));
    GlobalUnlock(doc.pageImage);
    return bytes;
  }

  std::string extraTestConf_;
  std::string sample_;
};

TEST_F(AcquireTest, ScanBecomesThePageReadyToFill) {
  AcquireLineArt(150, "A5 (148 x 210 mm)");
  EXPECT_TRUE(Greyed(IDM_PRINTER_SETUP) && Greyed(IDM_PRINT) && Greyed(IDM_ACQUIRE) && Greyed(IDM_SELECT_SOURCE));
  EXPECT_EQ(DialogMessage(), "");
  Click(kScanButtonName);
  ASSERT_TRUE(PumpUntil([] { return Doc().pageImage != 0; }));

  const FormDocument& doc = Doc();
  // The reference page is read from the same test device with the settings chosen in the dialog:
  // 150 dpi and the A5 size in millimetres.
  const MonoPage expected = ScanimagePage(
      "test:0", {{"mode", "Gray"}, {"depth", "1"}, {"resolution", "150"}, {"br-x", "148"}, {"br-y", "210"}});
  ASSERT_GT(expected.width, 0);
  EXPECT_EQ(doc.imageInfo.width, expected.width);
  EXPECT_EQ(doc.imageInfo.height, expected.height);
  // Rows are padded to whole 16-bit words: a width of 874 gives (874 + 15) / 16 = 55 words, or 110
  // bytes.
  EXPECT_EQ(doc.imageInfo.stride, (expected.width + 15) / 16 * 2);
  const std::vector<uint8_t> page = PageBytes();
  int differing = 0;
  for (int32_t y = 0; y < expected.height; ++y)
    for (int32_t x = 0; x < expected.width; ++x) {
      // The leftmost pixel is the highest bit of its byte, and a 0 bit is ink. Pixel 10 is read
      // from byte 1 after a shift by 5.
      const bool ink = !((page[size_t(y) * doc.imageInfo.stride + x / 8] >> (7 - x % 8)) & 1);
      differing += ink != expected.isInk(x, y);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(doc.xDpi, 150);
  EXPECT_EQ(doc.yDpi, 150);
  EXPECT_TRUE(doc.documentOpen);
  // A fresh scan counts as a changed image but not as changed form data.
  EXPECT_TRUE(doc.imageChanged);
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(Title(), "Tessaly - Untitled");
  EXPECT_TRUE(PopupEnabled(1));
  // Nobody clicked Close: a page that is accepted also shuts the dialog, the source and the
  // manager.
  EXPECT_EQ(ScannerDialog(), nullptr);
  EXPECT_FALSE(Twain().sourceOpen);
  EXPECT_FALSE(Twain().dsmLoaded);
  EXPECT_FALSE(Greyed(IDM_PRINT) || Greyed(IDM_PRINTER_SETUP) || Greyed(IDM_ACQUIRE) || Greyed(IDM_SELECT_SOURCE));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AcquireTest, GreyIsRefusedAndTheScannerStaysOpenForAnotherTry) {
  Command(IDM_ACQUIRE);
  Choose(kScanModeName, kGreyText);
  TypeResolution(50);
  // The answer has to be waiting before the click, since the message box opens while the loop is
  // pumping.
  QueueMessageBoxAnswer(IDOK);
  Click(kScanButtonName);
  ASSERT_TRUE(PumpUntil([] { return !MessageBoxes().calls.empty(); }));
  ASSERT_EQ(Messages(), (std::vector<std::string>{
                            "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!"}));
  // The style also holds the button bits; the mask leaves the icon.
  EXPECT_EQ(MessageBoxes().calls[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(Doc().pageImage, 0);
  ASSERT_NE(ScannerDialog(), nullptr);
  EXPECT_TRUE(Twain().sourceOpen);
  // The button comes back once the refused scan has wound up; Click would fail on it before that.
  ASSERT_TRUE(PumpUntil([this] { return Control<QPushButton>(kScanButtonName)->isEnabled(); }));

  Choose(kScanModeName, kLineArtText);
  // Just the mode was changed, so this second scan runs at the 50 dpi typed earlier.
  Click(kScanButtonName);
  ASSERT_TRUE(PumpUntil([] { return Doc().pageImage != 0; }));
  EXPECT_EQ(ScannerDialog(), nullptr);
}

TEST_F(AcquireTest, PageComesEvenWhenAModalLoopTookTheWakeUp) {
  AcquireLineArt(100, "Full scan area");
  Click(kScanButtonName);
  PumpModally(1.0);  // the read ends meanwhile; its wake-up goes to the modal loop
  // The page has not been taken over, because the modal loop offered nothing to the source. The
  // program's own loop then has to fetch it without that wake-up.
  EXPECT_EQ(Doc().pageImage, 0);
  ASSERT_TRUE(PumpUntil([] { return Doc().pageImage != 0; }));
  EXPECT_FALSE(Twain().sourceOpen);
}

class SlowScannerTest : public AcquireTest {
protected:
  void SetUp() override {
    // The device hands over its data in pieces of 64 KB, 0.2 s apart: a
    // letter page at 300 dpi takes some three seconds.
    extraTestConf_ = "read-delay true\nread-delay-duration 200000\n";
    // Comes after the assignment because the base SetUp reads it. A letter page at 300 dpi has
    // 2550 x 3300 pixels, about 319 * 3300 = 1,052,700 bytes at one bit each, so 17 pieces of 64
    // KB.
    AcquireTest::SetUp();
  }
};

TEST_F(SlowScannerTest, CancellingInTheMiddleKeepsTheOldPage) {
  Command(IDM_ACQUIRE);
  OpenSample();  // the main window stays usable while the scanner's dialog is up
  // Taken after the form was opened, as the page that the cancelled scan must leave alone.
  const std::vector<uint8_t> before = PageBytes();
  Choose(kScanModeName, kLineArtText);
  TypeResolution(300);
  Choose(kPageSizeName, "Letter (8.5 x 11 in)");
  Click(kScanButtonName);
  // Waits for progress above zero, so that the cancel falls into a running read and not before it.
  ASSERT_TRUE(PumpUntil([this] {
    QProgressBar* progress = Control<QProgressBar>(kScanProgressName);
    return progress && progress->isVisible() && progress->value() > 0;
  }));
  EXPECT_FALSE(Control<QPushButton>(kScanButtonName)->isEnabled());
  // The settings show what the scan was started with, greyed; the device is
  // not asked while it reads.
  EXPECT_EQ(Control<QSpinBox>(kResolutionBoxName)->value(), 300);
  EXPECT_EQ(Control<QComboBox>(kPageSizeName)->currentText().toStdString(), "Letter (8.5 x 11 in)");
  EXPECT_EQ(Control<QComboBox>(kScanModeName)->currentText().toStdString(), kLineArtText);
  EXPECT_FALSE(Control<QComboBox>(kScanModeName)->isEnabled());
  Click(kCancelButtonName);
  // Scan being enabled again marks the end of the cancelling; the message and the page are checked
  // after that.
  ASSERT_TRUE(PumpUntil([this] { return Control<QPushButton>(kScanButtonName)->isEnabled(); }));
  EXPECT_EQ(DialogMessage(), "The scan was cancelled.");
  EXPECT_EQ(PageBytes(), before);
  EXPECT_TRUE(Twain().sourceOpen);

  Click(kCloseButtonName);
  ASSERT_TRUE(PumpUntil([] { return !Twain().sourceOpen; }));
  EXPECT_EQ(PageBytes(), before);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SlowScannerTest, WindowStaysLiveWhileTheDeviceReads) {
  AcquireLineArt(300, "Letter (8.5 x 11 in)");
  Click(kScanButtonName);
  // Messages keep flowing: a posted command runs while the reader works.
  ASSERT_TRUE(PumpUntil([this] { return Control<QProgressBar>(kScanProgressName)->isVisible(); }));
  bool handled = false;
  PostMessage(Main(), WM_COMMAND, IDM_TOOLBAR, 0);
  // Still the old state, although the command is already posted: posting only queues it, and
  // nothing is dispatched before the loop below.
  const bool toolboxBefore = Shell().toolboxShown;
  ASSERT_TRUE(PumpUntil([&] { return (handled = Shell().toolboxShown != toolboxBefore); }));
  // The source closes once a page is delivered, so finding it open shows that the command ran
  // during the scan.
  EXPECT_TRUE(Twain().sourceOpen) << "the scan is still being read";
  Click(kCancelButtonName);
  Click(kCloseButtonName);
  ASSERT_TRUE(PumpUntil([] { return !Twain().sourceOpen; }));
}

TEST_F(AcquireTest, PageArrivingOverADocumentOpenedMeanwhileAsksFirst) {
  struct Answer {
    int answer;
    bool replaced;
  };
  // Cancel keeps the form opened meanwhile; No gives it up for the scanned page.
  for (const Answer& answer : {Answer{IDCANCEL, false}, Answer{IDNO, true}}) {
    SCOPED_TRACE(answer.answer);
    Doc().modified = false;  // the last round's form goes without a question
    // Messages() is compared as a whole, so the box of the previous round must go.
    MessageBoxes().calls.clear();
    AcquireLineArt(50, "Full scan area");
    OpenSample();
    Doc().modified = true;  // typed into it meanwhile
    const std::vector<uint8_t> before = PageBytes();
    QueueMessageBoxAnswer(answer.answer);
    Click(kScanButtonName);
    // The source closes with either answer. Waiting for a page would not do, since the opened form
    // already has one.
    ASSERT_TRUE(PumpUntil([] { return !Twain().sourceOpen; }));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Save changed data ?"}));
    EXPECT_EQ(PageBytes() != before, answer.replaced);
    // A scanned page comes from no form file, so the path is empty exactly when the form was
    // replaced.
    EXPECT_EQ(Doc().formPath.empty(), answer.replaced);
  }
}

TEST_F(AcquireTest, ClosingTheScannerShutsItDown) {
  Command(IDM_ACQUIRE);
  ASSERT_TRUE(Twain().sourceOpen);
  Click(kCloseButtonName);
  ASSERT_TRUE(PumpUntil([] { return !Twain().sourceOpen; }));
  // Closing the dialog unloads the source manager as well, not just the source.
  EXPECT_FALSE(Twain().dsmLoaded);
  EXPECT_FALSE(Greyed(IDM_PRINT));
  EXPECT_FALSE(Greyed(IDM_ACQUIRE));
  EXPECT_EQ(Doc().pageImage, 0);
}

TEST_F(AcquireTest, FileMenuKeepsTheBlockedItemsGreyWhileTheScannerIsOpen) {
  Command(IDM_ACQUIRE);
  OpenSample();
  // Sent as if the user opened the File menu, which is when its items get their state.
  SendMessage(Main(), WM_INITMENUPOPUP, static_cast<WPARAM>(Shell().menuPopups[0]), 0);
  EXPECT_TRUE(Greyed(IDM_PRINT)) << "a page is loaded, yet the scanner holds the printer items";
  EXPECT_TRUE(Greyed(IDM_PRINTER_SETUP));
  EXPECT_TRUE(Greyed(IDM_ACQUIRE));
  // Save As depends on the loaded form, not on the scanner.
  EXPECT_FALSE(Greyed(IDM_SAVE_AS));
  Click(kCloseButtonName);
  ASSERT_TRUE(PumpUntil([] { return !Twain().sourceOpen; }));
  SendMessage(Main(), WM_INITMENUPOPUP, static_cast<WPARAM>(Shell().menuPopups[0]), 0);
  EXPECT_FALSE(Greyed(IDM_PRINT));
}

TEST_F(AcquireTest, UnsavedChangesAreAskedAboutFirst) {
  OpenSample();
  Doc().modified = true;
  const std::vector<uint8_t> before = PageBytes();
  // Cancel ends the command at the question: the form stays, and the source manager is not even
  // loaded.
  QueueMessageBoxAnswer(IDCANCEL);
  Command(IDM_ACQUIRE);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Save changed data ?"}));
  EXPECT_EQ(PageBytes(), before);
  EXPECT_TRUE(Doc().modified);
  EXPECT_EQ(ScannerDialog(), nullptr);
  EXPECT_FALSE(Twain().dsmLoaded);
}

TEST_F(AcquireTest, AcquireClosesTheDocumentBeforeTheScan) {
  OpenSample();
  Command(IDM_ACQUIRE);
  // The form goes as soon as the dialog opens, before anything is scanned. It was unmodified, so
  // no question needs an answer here.
  EXPECT_EQ(Doc().pageImage, 0);
  EXPECT_FALSE(Doc().documentOpen);
  EXPECT_FALSE(PopupEnabled(1));
  ASSERT_NE(ScannerDialog(), nullptr);
}

TEST_F(AcquireTest, ScannerThatCannotBeEnabledSaysSo) {
  // A factory that hands back no dialog makes enabling the source fail. The program must then undo
  // the earlier steps: close the source, unload the manager and free the menu items.
  SetScannerDialogFactory([](HWND, ScannerControls&) { return std::unique_ptr<tessaly::ScannerDialog>(); });
  QueueMessageBoxAnswer(IDOK);
  Command(IDM_ACQUIRE);
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_EQ(MessageBoxes().calls[0].text, "Error Enabling DS.  ");
  EXPECT_EQ(MessageBoxes().calls[0].caption, "TWAIN Error");
  EXPECT_FALSE(Twain().sourceOpen);
  EXPECT_FALSE(Twain().dsmLoaded);
  EXPECT_FALSE(Greyed(IDM_PRINT));
}

// Without a device Acquire ends quietly, with neither a message nor a dialog.
TEST_F(AcquireTest, NoScannerMeansNothingHappens) {
  UseNoSaneDevice();
  Command(IDM_ACQUIRE);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ScannerDialog(), nullptr);
  EXPECT_FALSE(Twain().sourceOpen);
}

TEST_F(AcquireTest, SelectSourceRemembersTheChoiceForAcquire) {
  // Set up before the command, because the dialog is modal and the command returns only after it
  // has closed. The flag read afterwards proves that the callback ran.
  auto chosen = WhenShown<QDialog>([](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), kSelectSourceDialogName);
    auto* list = dialog->findChild<QListWidget*>(kSourceListName);
    ASSERT_NE(list, nullptr);
    // The list fills when the search ends.
    while (list->count() < 2) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(list->item(0)->text().startsWith("test:0  Noname frontend-tester"));
    EXPECT_EQ(list->currentRow(), 0);
    // Row 0 is preselected, so taking row 1 shows that the choice counts and not the default.
    list->setCurrentRow(1);
    dialog->accept();
  });
  Command(IDM_SELECT_SOURCE);
  EXPECT_TRUE(*chosen);
  EXPECT_STREQ(Twain().sourceIdentity.ProductName, "test:1");
  EXPECT_FALSE(Twain().dsmLoaded) << "Select Source closes the manager again";
  // The choice is also written to the profile, where the later Acquire finds its default source.
  char stored[64] = {};
  GetProfileString("TWAIN", "Default Source", "", stored, sizeof stored);
  EXPECT_STREQ(stored, "test:1");

  Command(IDM_ACQUIRE);
  EXPECT_STREQ(Twain().sourceIdentity.ProductName, "test:1") << "the default source is the one chosen";
  Click(kCloseButtonName);
  ASSERT_TRUE(PumpUntil([] { return !Twain().sourceOpen; }));
}

TEST_F(AcquireTest, CancelledSelectionChangesNothing) {
  auto cancelled = WhenShown<QDialog>([](QDialog* dialog) { dialog->reject(); });
  Command(IDM_SELECT_SOURCE);
  EXPECT_TRUE(*cancelled);
  char stored[64] = {};
  GetProfileString("TWAIN", "Default Source", "", stored, sizeof stored);
  // The empty fallback comes back, so the cancelled dialog stored no source.
  EXPECT_STREQ(stored, "");
  EXPECT_FALSE(Twain().dsmLoaded);
}

TEST_F(AcquireTest, SelectionWithoutScannersSaysSoAndOffersNothing) {
  UseNoSaneDevice();
  auto looked = WhenShown<QDialog>([](QDialog* dialog) {
    auto* status = dialog->findChild<QLabel*>(kSourceStatusName);
    ASSERT_NE(status, nullptr);
    while (status->text() == "Looking for scanners...") QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(status->text(), "No scanners were found.");
    EXPECT_EQ(dialog->findChild<QListWidget*>(kSourceListName)->count(), 0);
    // Finds the button by its caption. With an empty list there is nothing to select, so it must
    // be disabled.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == "Select") {
        EXPECT_FALSE(button->isEnabled());
      }
    dialog->reject();
  });
  Command(IDM_SELECT_SOURCE);
  EXPECT_TRUE(*looked);
  EXPECT_FALSE(Twain().dsmLoaded);
}

TEST_F(AcquireTest, ScannerStartsInLineArtThenWhereTheLastScanLeftOff) {
  Command(IDM_ACQUIRE);
  EXPECT_EQ(Control<QComboBox>(kScanModeName)->currentText().toStdString(), kLineArtText)
      << "a device seen for the first time starts in line art";
  TypeResolution(150);
  Choose(kPageSizeName, "A5 (148 x 210 mm)");
  Click(kScanButtonName);
  ASSERT_TRUE(PumpUntil([] { return Doc().pageImage != 0; }));
  char stored[64] = {};
  // Settings are kept in a profile section named after the device, so another scanner has its own.
  GetProfileString("Scanner test:0", "Resolution", "", stored, sizeof stored);
  EXPECT_STREQ(stored, "150");

  QueueMessageBoxAnswer(IDNO);  // the scanned page is not saved
  Command(IDM_ACQUIRE);
  ASSERT_NE(ScannerDialog(), nullptr);
  // None of the three settings is touched in this second dialog, so what it shows comes from the
  // stored values.
  EXPECT_EQ(Control<QComboBox>(kScanModeName)->currentText().toStdString(), kLineArtText);
  EXPECT_EQ(Control<QSpinBox>(kResolutionBoxName)->value(), 150);
  EXPECT_EQ(Control<QComboBox>(kPageSizeName)->currentText().toStdString(), "A5 (148 x 210 mm)");
  Click(kCloseButtonName);
  ASSERT_TRUE(PumpUntil([] { return !Twain().sourceOpen; }));
}

}  // namespace
}  // namespace tessaly::test
