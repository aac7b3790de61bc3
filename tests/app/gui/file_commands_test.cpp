// The File commands on the real windows: what each way of opening, creating
// and saving leaves in the document and the title, and the one message of
// each failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/gui/file_commands.h"

#include "app/gui/main_window.h"
#include "app/gui/shell_state.h"
#include "document/form_document.h"
#include "document/page_image.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/base/show_message.h"
#include "platform/help/help_viewer_qt.h"
#include "platform/help/win_help.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"

namespace tessaly::test {
namespace {

struct DocumentState {
  bool modified;
  bool imageChanged;
  bool formPathIsFile;  // formPath names the file opened, else it is empty
  bool titleHasPath;    // the title shows that path, else "Untitled"
};

class FileCommandsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start());
  }
  void Open(const std::string& path) {
    QueueFileDialogAnswer(path);
    Command(IDM_OPEN);
  }
  void NewPage() {
    QueueDialogAnswer(IDD_NEW_FORM, 1);
    Command(IDM_NEW);
  }
  void OpenFromCommandLine(const std::string& path) {
    SendMessage(Main(), PM_OPEN_COMMAND_LINE, 0, PointerParam(path.c_str()));
  }
  void ExpectState(const std::string& path, const DocumentState& expected) {
    const FormDocument& doc = Doc();
    EXPECT_TRUE(doc.documentOpen);
    EXPECT_NE(doc.pageImage, 0);
    EXPECT_EQ(doc.modified, expected.modified);
    EXPECT_EQ(doc.imageChanged, expected.imageChanged);
    EXPECT_EQ(doc.formPath, expected.formPathIsFile ? path : std::string());
    EXPECT_EQ(Title(), expected.titleHasPath ? "Tessaly - " + path : "Tessaly - Untitled");
    for (int position = 1; position <= 5; ++position) EXPECT_TRUE(PopupEnabled(position)) << position;
  }
  void ExpectNoDocument() {
    EXPECT_FALSE(Doc().documentOpen);
    EXPECT_EQ(Doc().pageImage, 0);
    for (int position = 1; position <= 5; ++position) EXPECT_FALSE(PopupEnabled(position)) << position;
  }
};

TEST_F(FileCommandsTest, OpenFormFile) {
  const std::string form = CopySampleForm(dir_);
  Open(form);
  ExpectState(form, {false, false, true, true});
  EXPECT_FALSE(Shell().fromImageFile);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FileCommandsTest, OpenEachImageKind) {
  const std::string pcx = dir_ + "/page.pcx";
  std::filesystem::copy_file(std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.FIM", pcx);
  WriteTiff(dir_ + "/page.tif", 700, 900);
  WriteBmp(dir_ + "/page.BMP", 650, 820);
  struct Case {
    std::string path;
    int width;
  } cases[] = {{dir_ + "/page.tif", 700}, {pcx, 0}, {dir_ + "/page.BMP", 650}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (Doc().documentOpen) QueueMessageBoxAnswer(IDNO);  // an opened image is unsaved
    Open(c.path);
    ExpectState(c.path, {false, true, false, false});
    if (c.width) {
      EXPECT_EQ(Doc().imageInfo.width, c.width);
    }
    EXPECT_TRUE(Shell().fromImageFile);
    EXPECT_TRUE(Shell().dialogPath.empty());
  }
  EXPECT_EQ(Messages(), std::vector<std::string>(2, "Save changed data ?"));
}

TEST_F(FileCommandsTest, OpenOffersEveryKindAndStartsInTheWorkFolder) {
  WriteSettings("WorkPath=" + dir_ + "/last.tsm\n");
  QueueFileDialogAnswer(std::nullopt);
  Command(IDM_OPEN);
  ASSERT_EQ(CommonDialogs().fileCalls.size(), 1u);
  const FileDialogCall& call = CommonDialogs().fileCalls[0];
  ASSERT_EQ(call.filters.size(), 4u);
  EXPECT_EQ(call.filters[0].second, "*.TSM");
  EXPECT_EQ(call.filters[3].second, "*.BMP");
  EXPECT_EQ(call.initialDir, dir_);
  EXPECT_EQ(call.defaultExt, "TSM");
  EXPECT_FALSE(Doc().documentOpen);  // cancelled: nothing happened
}

struct FailureCase {
  const char* name;
  const char* message;  // $ = the path
};

class OpenFailureTest : public FileCommandsTest, public ::testing::WithParamInterface<FailureCase> {
protected:
  // The bad file of the case, beside the sample form `good`.
  std::string MakeBadFile(const std::string& good) {
    const std::string name = GetParam().name;
    if (name == "/dev/null") return name;  // a device
    const std::string path = dir_ + "/" + name;
    if (name == "garbage.tsm") std::ofstream(path) << "this is no form";
    if (name == "noimage.TSM") {
      std::filesystem::copy_file(good, path);
      std::filesystem::remove(dir_ + "/sample.FIM");
    }
    if (name == "folder.tsm") std::filesystem::create_directory(path);
    if (name == "fifo.tsm") {
      EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (name == "colour.bmp") {
      WriteBmp(path, 64, 64);
      std::fstream bmp(path, std::ios::in | std::ios::out | std::ios::binary);
      bmp.seekp(28);
      bmp.put(24);  // a colour bitmap: not line art
    }
    return path;
  }
  std::vector<std::string> Expected(const std::string& path) const {
    std::string expected = GetParam().message;
    if (const size_t dollar = expected.find('$'); dollar != std::string::npos) expected.replace(dollar, 1, path);
    return {expected};
  }
};

TEST_P(OpenFailureTest, OneMessageAndNoDocument) {
  const std::string good = CopySampleForm(dir_);
  Open(good);  // a document that the failure must remove
  const std::string path = MakeBadFile(good);
  QueueMessageBoxAnswer(IDOK);
  Open(path);
  EXPECT_EQ(Messages(), Expected(path));
  ExpectNoDocument();
}

// The program started with (or handed) a bad file says what File Open says.
TEST_P(OpenFailureTest, TheCommandLineGivesTheSameMessage) {
  const std::string path = MakeBadFile(CopySampleForm(dir_));
  QueueMessageBoxAnswer(IDOK);
  OpenFromCommandLine(path);
  EXPECT_EQ(Messages(), Expected(path));
  EXPECT_FALSE(Doc().documentOpen);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenFailureTest,
                         ::testing::Values(FailureCase{"missing.tsm", "File $ not found!"},
                                           FailureCase{"garbage.tsm", "Invalid file format!"},
                                           FailureCase{"noimage.TSM", "Read data error!"},
                                           FailureCase{"folder.tsm", "Can not open $ File!"},
                                           FailureCase{"fifo.tsm", "Can not open $ File!"},
                                           FailureCase{"/dev/null", "Can not open $ File!"},
                                           FailureCase{"colour.bmp",
                                                       "Scan lineart image only, set Scan Mode = 'LineArt' and "
                                                       "scan again!"}),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST_F(FileCommandsTest, FormWithAnUnusableImageGivesOnlyTheLoadersMessage) {
  const std::string form = CopySampleForm(dir_);
  WriteBmp(dir_ + "/sample.FIM", 64, 64);
  std::fstream bmp(dir_ + "/sample.FIM", std::ios::in | std::ios::out | std::ios::binary);
  bmp.seekp(28);
  bmp.put(24);  // a colour bitmap: not line art
  bmp.close();
  QueueMessageBoxAnswer(IDOK);
  Open(form);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].substr(0, 21), "Scan lineart image on");
  ExpectNoDocument();
}

// A file that ends early opens as far as it goes; once its page is shown the
// user is told, once, by Open and by the command line alike.
TEST_F(FileCommandsTest, ACutFileOpensWithOneWarningAfterItsPageIsShown) {
  const std::string sample = std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.FIM";
  const std::vector<uint8_t> whole = [&] {
    std::ifstream in(sample, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  const std::string cut = dir_ + "/cut.pcx";
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), std::streamsize(whole.size() / 2));
  const std::string warning = "File " + cut + " is incomplete; the part it does not hold is left blank.";
  std::vector<bool> openWhenTold;
  SetMessageSink([&](const MessageRequest& request) {
    openWhenTold.push_back(Doc().documentOpen && Doc().pageImage != 0);
    return MessageBox(request.owner, request.text.c_str(), request.caption.c_str(), request.style);
  });
  QueueMessageBoxAnswer(IDOK);
  Open(cut);
  ExpectState(cut, {false, true, false, false});
  QueueMessageBoxAnswer(IDNO);  // the opened image is not saved as a form yet
  QueueMessageBoxAnswer(IDOK);
  OpenFromCommandLine(cut);
  ExpectState(cut, {false, true, false, false});
  EXPECT_EQ(Messages(), (std::vector<std::string>{warning, "Save changed data ?", warning}));
  EXPECT_EQ(openWhenTold, (std::vector<bool>{true, true, true}));
}

// A form opened from the command line (or by a second start) is not
// changed by that: no save question for it, and its title names it.
TEST_F(FileCommandsTest, CommandLineOpenOfAForm) {
  const std::string form = CopySampleForm(dir_);
  OpenFromCommandLine(form);
  ExpectState(form, {false, false, true, true});
  EXPECT_EQ(Doc().imagePath, form);
  SendMessage(Main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(Main()));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FileCommandsTest, CommandLineOpenOfAnImage) {
  const std::string tif = dir_ + "/scan.tif";
  WriteTiff(tif, 640, 800);
  OpenFromCommandLine(tif);
  ExpectState(tif, {false, true, false, false});  // as when opened through the dialog
}

TEST_F(FileCommandsTest, FailedCommandLineOpenLeavesNothingToSave) {
  const std::string tif = dir_ + "/scan.tif";
  WriteTiff(tif, 640, 800);
  OpenFromCommandLine(tif);  // a changed document
  const std::string form = CopySampleForm(dir_);
  std::filesystem::remove(dir_ + "/sample.FIM");
  QueueMessageBoxAnswer(IDNO);  // its changes are let go
  QueueMessageBoxAnswer(IDOK);
  OpenFromCommandLine(form);  // the form's image is missing
  ExpectNoDocument();
  QueueMessageBoxAnswer(IDCANCEL);  // what a save question would be answered
  SendMessage(Main(), WM_CLOSE, 0, 0);  // no save question for a page that is gone
  EXPECT_FALSE(IsWindow(Main()));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Save changed data ?", "Read data error!"}));
}

// A second start with a file while this copy holds unsaved work: the save
// question comes first, and Cancel keeps the work and its changes.
TEST_F(FileCommandsTest, CommandLineOpenAsksBeforeUnsavedWorkIsReplaced) {
  const std::string first = CopySampleForm(dir_);
  OpenFromCommandLine(first);
  Doc().modified = true;  // typed into
  const std::string tif = dir_ + "/scan.tif";
  WriteTiff(tif, 640, 800);
  QueueMessageBoxAnswer(IDCANCEL);
  OpenFromCommandLine(tif);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Save changed data ?"});
  EXPECT_EQ(Doc().formPath, first);
  EXPECT_TRUE(Doc().modified);
  QueueMessageBoxAnswer(IDNO);
  OpenFromCommandLine(tif);
  ExpectState(tif, {false, true, false, false});
  // A file that cannot be opened leaves the work and its changes as they were.
  Doc().modified = true;
  QueueMessageBoxAnswer(IDNO);
  QueueMessageBoxAnswer(IDOK);
  OpenFromCommandLine(dir_ + "/missing.tif");
  EXPECT_TRUE(Doc().documentOpen);
  EXPECT_TRUE(Doc().modified);
}

TEST_F(FileCommandsTest, NewMakesAWhitePageOfThePaperChosen) {
  NewPage();  // the paper dialog's first row: Letter, at 300 dpi
  ExpectState("", {false, false, false, false});
  EXPECT_EQ(Doc().imageInfo.width, 2550);
  EXPECT_EQ(Doc().imageInfo.height, 3300);
  const uint8_t* bits = LockAs<uint8_t>(Doc().pageImage);
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(bits[0], 0xFF);
  EXPECT_EQ(bits[size_t(Doc().imageInfo.stride) * 3300 - 1], 0xFF);
  GlobalUnlock(Doc().pageImage);
}

TEST_F(FileCommandsTest, SaveOnANewPageRunsSaveAsAndWritesBothFiles) {
  NewPage();  // nothing typed yet: Save still asks for a name
  const std::string form = dir_ + "/order.TSM";
  QueueFileDialogAnswer(form);
  Command(IDM_SAVE);
  ASSERT_EQ(CommonDialogs().fileCalls.size(), 1u);
  EXPECT_TRUE(CommonDialogs().fileCalls[0].save);
  EXPECT_EQ(CommonDialogs().fileCalls[0].defaultExt, "TSM");
  EXPECT_TRUE(std::filesystem::exists(form));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/order.FIM"));
  EXPECT_FALSE(Doc().modified);
  EXPECT_FALSE(Doc().imageChanged);
  EXPECT_EQ(Doc().formPath, form);
  EXPECT_EQ(Title(), "Tessaly - " + form);
}

TEST_F(FileCommandsTest, SaveWithoutChangesDoesNothing) {
  Open(CopySampleForm(dir_));
  Command(IDM_SAVE);
  EXPECT_TRUE(CommonDialogs().fileCalls.size() == 1u);  // only the Open
}

TEST_F(FileCommandsTest, ImageSavedAsAFormThenSavedAgainRewritesTheFormOnly) {
  const std::string tif = dir_ + "/page.tif";
  WriteTiff(tif, 700, 900);
  Open(tif);
  const std::string form = dir_ + "/forms.d/order.tsm";
  std::filesystem::create_directory(dir_ + "/forms.d");
  QueueFileDialogAnswer(form);
  Command(IDM_SAVE_AS);
  ASSERT_TRUE(std::filesystem::exists(dir_ + "/forms.d/order.FIM"));
  const auto imageTime = std::filesystem::last_write_time(dir_ + "/forms.d/order.FIM");
  Doc().modified = true;
  Command(IDM_SAVE);
  // The lower-case extension is kept: no twin "order.TSM" beside it.
  EXPECT_EQ(Doc().formPath, form);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/forms.d/order.TSM"));
  EXPECT_EQ(std::filesystem::last_write_time(dir_ + "/forms.d/order.FIM"), imageTime);
  EXPECT_FALSE(Doc().modified);
}

TEST_F(FileCommandsTest, SaveAsUnderANewNameLeavesTheOldPairAlone) {
  const std::string form = CopySampleForm(dir_);
  Open(form);
  const auto oldSize = std::filesystem::file_size(form);
  std::filesystem::create_directory(dir_ + "/other");
  const std::string copy = dir_ + "/other/copy.TSM";
  QueueFileDialogAnswer(copy);
  Command(IDM_SAVE_AS);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/other/copy.FIM"));
  EXPECT_EQ(std::filesystem::file_size(form), oldSize);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/sample.FIM"));
  EXPECT_EQ(Doc().formPath, copy);
  EXPECT_EQ(Title(), "Tessaly - " + copy);
}

// File names here are UTF-8 and case-sensitive: the title names the file
// as it is, and the window system shows the characters it stands for.
TEST_F(FileCommandsTest, TitleShowsThePathAsItIs) {
  const std::string form = dir_ + "/Formulare f\xc3\xbcr Kunden.TSM";
  std::filesystem::rename(CopySampleForm(dir_), form);
  Open(form);
  EXPECT_EQ(Title(), "Tessaly - " + form);
  const QString shown = WidgetOf(Main())->windowTitle();
  EXPECT_EQ(shown, "Tessaly - " + QString::fromUtf8(form.c_str()));
  EXPECT_TRUE(shown.contains(QChar(0x00FC)));  // one character: u with diaeresis
}

TEST_F(FileCommandsTest, FailedSaveAsKeepsTheOldNameAndTitle) {
  const std::string form = CopySampleForm(dir_);
  Open(form);
  Doc().modified = true;
  QueueMessageBoxAnswer(IDOK);
  QueueFileDialogAnswer(dir_ + "/no such folder/copy.TSM");
  Command(IDM_SAVE_AS);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Title(), "Tessaly - " + form);
  EXPECT_EQ(Doc().formPath, form);
  EXPECT_TRUE(Doc().modified);
  // A plain Save still goes to the form the document came from.
  Command(IDM_SAVE);
  EXPECT_FALSE(Doc().modified);
  EXPECT_EQ(CommonDialogs().fileCalls.size(), 2u);  // the Open and the Save As only
}

// The save's failure reaches the user once, from the file command, while
// "Save form..." is still up (where the writers' own messages came), and
// the progress ends after it.
TEST_F(FileCommandsTest, AFailedSaveShowsItsOneMessageWhileTheProgressIsUp) {
  struct Recorder : LongOperationSink {
    std::vector<std::string>* events;
    void begin(uint16_t textId) override { events->push_back("begin " + std::to_string(textId)); }
    void progress(int) override {}
    void end() override { events->push_back("end"); }
  };
  const std::string form = CopySampleForm(dir_);
  Open(form);
  Doc().modified = true;
  std::vector<std::string> events;
  Recorder recorder;
  recorder.events = &events;
  LongOperationSink* bar = SetLongOperationSink(&recorder);
  SetMessageBoxHook([&](const MessageBoxCall& call, const std::function<int()>&) {
    events.push_back(call.text + " " + std::to_string(call.style & MB_ICONMASK));
    return IDOK;
  });
  const std::string target = dir_ + "/no such folder/copy.TSM";
  QueueFileDialogAnswer(target);
  Command(IDM_SAVE_AS);
  SetLongOperationSink(bar);
  ResetMessageBoxes();  // the test driver's hooks again
  EXPECT_EQ(events, (std::vector<std::string>{"begin 51",
                                              "Can not open " + target + " File! " + std::to_string(MB_ICONEXCLAMATION),
                                              "end"}));
  EXPECT_TRUE(Doc().modified);
  EXPECT_TRUE(Doc().imageChanged);
  EXPECT_EQ(Doc().formPath, form);
}

// An image opened from a folder is saved as a form beside it unless the
// user goes elsewhere: Save As starts there.
TEST_F(FileCommandsTest, SaveAsAfterAnImageStartsInTheImagesFolder) {
  WriteSettings("WorkPath=" + dir_ + "/last.tsm\n");
  std::filesystem::create_directory(dir_ + "/scans");
  const std::string tif = dir_ + "/scans/page.tif";
  WriteTiff(tif, 700, 900);
  Open(tif);
  QueueFileDialogAnswer(std::nullopt);
  Command(IDM_SAVE_AS);
  ASSERT_EQ(CommonDialogs().fileCalls.size(), 2u);
  EXPECT_TRUE(CommonDialogs().fileCalls[1].save);
  EXPECT_EQ(CommonDialogs().fileCalls[1].initialDir, dir_ + "/scans");
  // The same when the image came from the command line; a new page starts
  // in the work folder again.
  QueueMessageBoxAnswer(IDNO);  // the image is not saved as a form yet
  OpenFromCommandLine(tif);
  QueueFileDialogAnswer(std::nullopt);
  Command(IDM_SAVE);
  ASSERT_EQ(CommonDialogs().fileCalls.size(), 3u);
  EXPECT_EQ(CommonDialogs().fileCalls[2].initialDir, dir_ + "/scans");
  QueueMessageBoxAnswer(IDNO);  // the image is not saved as a form yet
  NewPage();
  QueueFileDialogAnswer(std::nullopt);
  Command(IDM_SAVE_AS);
  ASSERT_EQ(CommonDialogs().fileCalls.size(), 4u);
  EXPECT_EQ(CommonDialogs().fileCalls[3].initialDir, dir_);
}

TEST_F(FileCommandsTest, ScannedPageBecomesAnUnsavedUntitledDocument) {
  const int16_t width = 1700, height = 2200, stride = int16_t(MonochromeStride(1700));
  const HGLOBAL page = GlobalAlloc(GMEM_MOVEABLE, uint32_t(stride) * height);
  ASSERT_NE(page, 0);
  InstallScannedPage(page, width, height, stride);
  ExpectState("", {false, true, false, false});
  EXPECT_EQ(Doc().pageImage, page);
  EXPECT_EQ(Doc().imageInfo.kind, kImageTiff);
  EXPECT_EQ(Doc().imageInfo.width, width);
}

TEST_F(FileCommandsTest, HelpCommandsShowTheProgramsPages) {
  SetHelpFolder(std::string(TESSALY_SOURCE_DIR) + "/app/help");
  EXPECT_TRUE(std::filesystem::exists(HelpPagePath("/opt/tessaly/ORVANDEL.HLP")));
  EXPECT_TRUE(std::filesystem::exists(HelpPagePath("WINHELP.HLP")));
  QueueMessageBoxAnswer(IDOK);  // so that a missing page is recorded, not waited on
  QueueMessageBoxAnswer(IDOK);
  Command(IDM_HELP_CONTENTS);
  Command(IDM_HELP_HOW_TO);
  EXPECT_TRUE(Messages().empty());  // a missing page would have been reported
}

// No window manager places windows offscreen: the help opens beside the
// program, below its menu bar, not over it at the screen's corner.
TEST_F(FileCommandsTest, HelpOpensBelowTheMenuBar) {
  SetHelpFolder(std::string(TESSALY_SOURCE_DIR) + "/app/help");
  Command(IDM_HELP_CONTENTS);
  ASSERT_NE(HelpViewer(), nullptr);
  const QRect help = HelpViewer()->window()->frameGeometry();
  POINT clientTop{0, 0};
  ClientToScreen(Main(), &clientTop);
  EXPECT_GT(help.top(), clientTop.y);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(help));
  EXPECT_EQ(HelpViewer()->documentTitle(), "Tessaly Help");
}

}  // namespace
}  // namespace tessaly::test
