/*
 * Runs GetOpenFileName and GetSaveFileName in two ways. With a queued answer the call takes its
 * result from the queue. With a WhenShown callback the real QFileDialog opens, and the callback
 * works it while the call is still waiting. Either must therefore be set up before the call, as
 * must the answers to message boxes the dialog raises on the way. Results come back through the
 * fixture's buffers, which the record points to, and through the lists of recorded calls.
 */
#include "platform/commdlg/file_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/message_box_codes.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/modal_answer.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly {
namespace {

// The filter list as the program builds it from its string resource: every
// occurrence of the string's last character becomes a NUL.
std::string FilterFromResource(std::string text) {
  // A copy, because the loop also overwrites the last character and must go on comparing with the
  // old value. The text must not be empty, or there is no last character to take.
  char bar = text.back();
  for (char& c : text)
    if (c == bar) c = '\0';
  // The last separator has already become a NUL, so this one makes the pair that ends a filter
  // list: "Form (*.TSM)|*.TSM|" ends as two strings, each with its NUL, and one more NUL.
  return text + '\0';
}

// Makes a new, uniquely named folder for each call and returns it with a trailing slash, so a test
// can append a file name directly. An unset or empty variable falls back to /tmp. Failure gives an
// empty string, which SetUp turns into a failed test.
std::string ScratchFolder() {
  const char* root = std::getenv("TESSALY_TEST_TMP");
  std::string base = root && *root ? root : "/tmp";
  std::filesystem::create_directories(base);
  std::string pattern = base + "/commdlg-XXXXXX";
  // mkdtemp writes the unique name over the six X characters in place, so it needs the string's
  // own writable storage.
  if (!mkdtemp(pattern.data())) return "";
  return pattern + "/";
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

class FileDialogTest : public ::testing::Test {
 protected:
  // The resets run here as well as in TearDown because dialog answers, recorded calls and windows
  // are global and outlive a single fixture.
  void SetUp() override {
    test::EnsureQtApp();
    ResetWindowSystem();
    ResetCommonDialogs();
    ResetMessageBoxes();
    folder_ = ScratchFolder();
    ASSERT_FALSE(folder_.empty());
    openFilter_ = FilterFromResource("Form file|*.TSM|TIFF file Format|*.TIF|PC Paintbrush PCX|*.PCX|MS Windows bitmap|*.BMP|");
    saveFilter_ = FilterFromResource("Form (*.TSM)|*.TSM|");
    // The buffer is input too: a name found in it becomes the dialog's initial file name, so it
    // starts out empty.
    std::memset(path_, 0, sizeof path_);
    std::memset(title_, 0, sizeof title_);
  }
  void TearDown() override {
    ResetCommonDialogs();
    ResetMessageBoxes();
    ResetWindowSystem();
  }

  // The record holds pointers into this fixture, not copies. It may be returned by value, but the
  // filter strings and folder_ must not change while it is in use.
  OPENFILENAME OpenSetUp() {
    OPENFILENAME ofn;
    ofn.lpstrFilter = openFilter_.c_str();
    // Filter indexes count from 1, so this is "Form file".
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path_;
    ofn.nMaxFile = sizeof path_;
    ofn.lpstrFileTitle = title_;
    ofn.nMaxFileTitle = sizeof title_;
    ofn.lpstrInitialDir = folder_.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ofn.lpstrDefExt = "TSM";
    return ofn;
  }
  OPENFILENAME SaveSetUp() {
    OPENFILENAME ofn = OpenSetUp();
    ofn.lpstrFilter = saveFilter_.c_str();
    // Replaces the open flags rather than adding to them: with the must-exist flags kept, a new
    // name could not be saved.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_SHOWHELP;
    return ofn;
  }

  // Types `name` over the dialog's file name box as the user would (an edit
  // by the user also drops a file selected in the list) and presses OK.
  static void TypeAndAccept(QFileDialog* dialog, const QString& name) {
    // An ASSERT here returns only from this helper; the calling callback carries on.
    QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    // setText by itself does not emit textEdited, so the signal is sent by hand.
    emit edit->textEdited(name);
    // accept is protected in QFileDialog, so it is reached by name through the meta-object. The
    // direct connection runs it before this line returns, message boxes included, so a caller can
    // check straight afterwards whether the dialog is still visible.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  }

  std::string folder_;
  std::string openFilter_, saveFilter_;
  char path_[128];
  char title_[128];
};

TEST_F(FileDialogTest, QueuedAnswerFillsTheRecordAndTheCallIsRecorded) {
  OPENFILENAME ofn = OpenSetUp();
  QueueFileDialogAnswer(folder_ + "INVOICE.TSM");
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(path_), folder_ + "INVOICE.TSM");
  EXPECT_STREQ(title_, "INVOICE.TSM");
  EXPECT_EQ(ofn.nFileOffset, folder_.size());
  // "INVOICE." is eight characters, so the offset points at the T after the dot.
  EXPECT_EQ(ofn.nFileExtension, folder_.size() + 8);
  EXPECT_EQ(ofn.nFilterIndex, 1u);

  const auto& calls = CommonDialogs().fileCalls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].save);
  ASSERT_EQ(calls[0].filters.size(), 4u);
  EXPECT_EQ(calls[0].filters[0], (std::pair<std::string, std::string>{"Form file", "*.TSM"}));
  EXPECT_EQ(calls[0].filters[3], (std::pair<std::string, std::string>{"MS Windows bitmap", "*.BMP"}));
  EXPECT_EQ(calls[0].initialDir, folder_);
  EXPECT_EQ(calls[0].defaultExt, "TSM");
  EXPECT_EQ(calls[0].flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
}

TEST_F(FileDialogTest, CancelAndAPathTooLongForTheBufferFail) {
  OPENFILENAME ofn = SaveSetUp();
  std::strcpy(path_, "keep.TSM");
  QueueFileDialogAnswer(std::nullopt);
  EXPECT_FALSE(GetSaveFileName(&ofn));
  // A zero error code is what tells a cancelled dialog from one that failed.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(path_, "keep.TSM");
  EXPECT_EQ(CommonDialogs().fileCalls.at(0).initialFile, "keep.TSM");

  // 130 letters and ".TSM" make 134 characters, more than the 128-byte buffer holds even before
  // the folder is counted.
  QueueFileDialogAnswer(folder_ + std::string(130, 'a') + ".TSM");
  EXPECT_FALSE(GetSaveFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  EXPECT_STREQ(path_, "keep.TSM");
}

TEST_F(FileDialogTest, OpenListsMatchingFilesInAnyLetterCase) {
  for (const char* name : {"a.TSM", "b.tsm", "c.Tsm", "d.TIF", "notes.txt"}) Touch(folder_ + name);
  OPENFILENAME ofn = OpenSetUp();
  // No row count can be -1, so a callback that never got this far shows up in the final check.
  int listed = -1;
  QString caption;
  auto ran = test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    caption = dialog->windowTitle();
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QModelIndex root = model->index(QString::fromStdString(folder_));
    // QFileSystemModel reads the folder in the background and reports through events. The loop
    // keeps events running until three rows have arrived, and gives up after three seconds so a
    // failure cannot hang the test.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000 && model->rowCount(root) < 3) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    listed = model->rowCount(root);
    dialog->reject();
  });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(*ran);
  EXPECT_EQ(caption, "Open");
  EXPECT_EQ(listed, 3);
}

TEST_F(FileDialogTest, OpenAddsTheDefaultExtensionAndFindsTheFileInItsRealCase) {
  // Only the lower-case name exists. "order" with the default extension gives "order.TSM", which
  // has to be matched ignoring case and returned as the name on disk.
  Touch(folder_ + "order.tsm");
  OPENFILENAME ofn = OpenSetUp();
  auto ran = test::WhenShown<QFileDialog>([](QFileDialog* dialog) { TypeAndAccept(dialog, "order"); });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_TRUE(*ran);
  EXPECT_EQ(std::string(path_), folder_ + "order.tsm");
  EXPECT_STREQ(title_, "order.tsm");
  EXPECT_TRUE(MessageBoxes().calls.empty());
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileAndStaysOpen) {
  Touch(folder_ + "real.TSM");
  OPENFILENAME ofn = OpenSetUp();
  QueueMessageBoxAnswer(IDOK);
  bool stayedOpen = false;
  auto ran = test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    TypeAndAccept(dialog, "missing.TSM");
    stayedOpen = dialog->isVisible();
    TypeAndAccept(dialog, "real.TSM");
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_TRUE(*ran);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(std::string(path_), folder_ + "real.TSM");
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_NE(MessageBoxes().calls[0].text.find("missing.TSM"), std::string::npos);
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndAddsTheExtension) {
  Touch(folder_ + "old.TSM");
  OPENFILENAME ofn = SaveSetUp();
  // Answers are used in the order queued: No for the first attempt, Yes for the second.
  QueueMessageBoxAnswer(IDNO);
  QueueMessageBoxAnswer(IDYES);
  std::vector<bool> openAfterAnswer;
  auto ran = test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    TypeAndAccept(dialog, "old");  // No: the dialog stays
    openAfterAnswer.push_back(dialog->isVisible());
    TypeAndAccept(dialog, "old");  // Yes: replaced
  });
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_TRUE(*ran);
  EXPECT_EQ(openAfterAnswer, std::vector<bool>{true});
  EXPECT_EQ(std::string(path_), folder_ + "old.TSM");
  ASSERT_EQ(MessageBoxes().calls.size(), 2u);
  EXPECT_EQ(MessageBoxes().calls[0].style & MB_TYPEMASK, MB_YESNO);

  // A new name is taken without asking.
  ResetMessageBoxes();
  // The buffer still holds the path of old.TSM, which would otherwise be the next dialog's initial
  // name.
  path_[0] = '\0';
  ran = test::WhenShown<QFileDialog>([](QFileDialog* dialog) { TypeAndAccept(dialog, "fresh"); });
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(std::string(path_), folder_ + "fresh.TSM");
  EXPECT_TRUE(MessageBoxes().calls.empty());
}

TEST_F(FileDialogTest, ThePathMustFitTheCallersBuffer) {
  OPENFILENAME ofn = SaveSetUp();
  ofn.nMaxFile = uint32_t(folder_.size() + 6);  // room for "a.TSM" and the NUL only
  QueueMessageBoxAnswer(IDOK);
  auto ran = test::WhenShown<QFileDialog>([](QFileDialog* dialog) {
    // This name needs 11 bytes after the folder with its NUL, and only 6 are left.
    TypeAndAccept(dialog, "longer.TSM");
    TypeAndAccept(dialog, "a.TSM");
  });
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(std::string(path_), folder_ + "a.TSM");
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_NE(MessageBoxes().calls[0].text.find("too long"), std::string::npos);
}

TEST_F(FileDialogTest, TheFilterInForceIsReported) {
  Touch(folder_ + "scan.tif");
  OPENFILENAME ofn = OpenSetUp();
  ofn.nFilterIndex = 2;
  QString shownFilter;
  auto ran = test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    shownFilter = dialog->selectedNameFilter();
    // nameFilters counts from 0 and nFilterIndex from 1, so entry 2 is the PCX filter and comes
    // back as 3. The record asked for 2, so the result also shows that the field is written back.
    dialog->selectNameFilter(dialog->nameFilters().at(2));
    TypeAndAccept(dialog, "scan.tif");
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_TRUE(shownFilter.startsWith("TIFF file Format"));
  EXPECT_EQ(ofn.nFilterIndex, 3u);
  EXPECT_EQ(std::string(path_), folder_ + "scan.tif");
}

TEST_F(FileDialogTest, AnInitialFileNameWithAFolderOpensThere) {
  std::filesystem::create_directories(folder_ + "sub");
  Touch(folder_ + "sub/form.TSM");
  OPENFILENAME ofn = OpenSetUp();
  std::strcpy(path_, (folder_ + "sub/form.TSM").c_str());
  QString shownFolder, shownName;
  auto ran = test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    shownFolder = dialog->directory().absolutePath();
    shownName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    // Nothing is typed, so the path returned can come only from the initial name.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  // absolutePath has no trailing slash, so one is added before comparing.
  EXPECT_EQ(shownFolder.toStdString() + "/", folder_ + "sub/");
  EXPECT_EQ(shownName, "form.TSM");
  EXPECT_EQ(std::string(path_), folder_ + "sub/form.TSM");
}

}  // namespace
}  // namespace tessaly
