// Saves that keep a pair whole: renamed pairs, links, permissions, names
// with ':' or '\', read-only files, temporaries of dead saves, and saves
// killed at every step.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_reader.h"
#include "document/form_file_writer.h"
#include "platform/base/file_io.h"
#include "platform/base/file_replacement.h"
#include "platform/base/global_memory.h"
#include "tests/support/child_process.h"
#include "tests/support/form_file_bytes.h"
#include "tests/support/form_fixture.h"
#include "tests/support/shown_result.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using testing::AddTextField;
using testing::BuildFormFileBytes;
using testing::BuildWhitePcx;
using testing::FieldText;
using testing::MakeStoredField;
using testing::ReadAll;
using testing::WriteAll;

namespace fs = std::filesystem;

// Reads the image name straight from the saved bytes, so a test sees what is on disk and not what
// the reader makes of it. The name starts at byte 193 and runs to the first zero byte. A file
// shorter than 321 bytes gives an empty string, so at least 128 bytes follow the start whenever
// the name is read.
std::string ImageRecord(const std::string& formPath) {
  std::vector<uint8_t> bytes = ReadAll(formPath);
  return bytes.size() < 321 ? "" : std::string(reinterpret_cast<const char*>(&bytes[193]));
}

class FormSaveTest : public testing::FormFixture {
protected:
  // The folder must not be empty: tests build paths as folder + name, and an empty one would put
  // their files in the working directory.
  void SetUp() override {
    FormFixture::SetUp();
    folder = testing::ScratchFolder();
    ASSERT_FALSE(folder.empty());
  }
  // The probe is set outside the fixture object, so it is cleared here to keep it from reaching
  // the saves of a later test.
  void TearDown() override {
    SetReplacementProbe(nullptr);
    FormFixture::TearDown();
  }
  // Opens `path` as File Open does, clearing the change flags.
  int16_t Open(const std::string& path) {
    // Emptying the document first means that what a test checks afterwards came from the file, not
    // from the fields and page it had just saved.
    ResetFormDocument();
    int16_t code = ReadFormFile(path).code;
    // With imageChanged false, the next save has to find out from the names and files whether the
    // image must be written. The flags are cleared even when the read fails, so callers check the
    // returned code.
    Doc().modified = false;
    Doc().imageChanged = false;
    return code;
  }
  // A text change of field 0, as typing would make it.
  void ChangeText(const std::string& text) {
    // Writes into the field's own memory block and leaves imageChanged alone, so a save that
    // follows is a text-only one. The text must fit the block's existing size, as the block is not
    // grown.
    HGLOBAL block = 0;
    GetFieldAttr(0, FieldAttr::DataHandle, &block);
    char* bytes = LockAs<char>(block);
    // The whole block is zeroed, not just the new length, so a shorter text leaves no tail of the
    // old one behind.
    std::fill(bytes, bytes + GlobalSize(block), 0);
    std::copy(text.begin(), text.end(), bytes);
    GlobalUnlock(block);
    // The length is kept apart from the bytes and must be set with them, or the field would still
    // have its former length.
    int16_t length = int16_t(text.size());
    SetFieldAttr(0, FieldAttr::TextLength, &length);
  }
  std::string folder;
};

// The form was read with an image of another name; a plain Save (image
// unchanged) writes the record of its own name, so it must write that image.
TEST_F(FormSaveTest, APlainSaveOfAFormReadWithAnotherImageNameWritesItsOwnImage) {
  // The record is the image name stored in the form; imageOnDisk is the name the file really has.
  // In the last case they differ in letter case alone.
  struct Case {
    const char* what;
    const char* record;
    const char* imageOnDisk;
  };
  const Case cases[] = {
      {"record names another file", "PAGE.FIM", "PAGE.FIM"},
      {"DOS path", "D:\\OLD\\PAGE.FIM", "PAGE.FIM"},
      {"copied from a DOS disk", "N.FIM", "n.fim"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string here = testing::ScratchFolder();
    const std::vector<uint8_t> image = BuildWhitePcx(40, 10);
    WriteAll(here + c.imageOnDisk, image);
    // The form's 40 by 10 matches the size of the image written above.
    WriteAll(here + "N.TSM", BuildFormFileBytes(c.record, {MakeStoredField("old")}, 102, 40, 10));
    ASSERT_EQ(Open(here + "N.TSM"), 0);
    ChangeText("new text");
    ASSERT_TRUE(WriteFormFile(here + "N.TSM"));
    EXPECT_EQ(ImageRecord(here + "N.TSM"), "N.FIM");
    EXPECT_EQ(ReadAll(here + c.imageOnDisk), image);  // the old image may belong to others too
    ASSERT_EQ(Open(here + "N.TSM"), 0);
    EXPECT_EQ(FieldText(0), "new text");
    // In the last case n.fim and N.FIM now lie side by side, and the exact name must win.
    EXPECT_TRUE(SameFile(Doc().imagePath, here + "N.FIM"));
  }
}

TEST_F(FormSaveTest, ARenamedPairIsWholeAgainAfterAPlainSave) {
  InstallPageInDocument(MakeBlankPage(48, 16));
  AddTextField("first");
  ASSERT_TRUE(WriteFormFile(folder + "A.TSM"));
  // B.TSM still records A.FIM, so the open below succeeds through the old name, and the save must
  // then create B.FIM.
  fs::rename(folder + "A.TSM", folder + "B.TSM");  // the user renames the form alone
  ASSERT_EQ(Open(folder + "B.TSM"), 0);
  ChangeText("second");
  ASSERT_TRUE(WriteFormFile(folder + "B.TSM"));
  ASSERT_EQ(Open(folder + "B.TSM"), 0);
  EXPECT_EQ(FieldText(0), "second");
  // A.FIM stays, because a save does not remove an image it stops using.
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"A.FIM", "B.FIM", "B.TSM"}));
  // And a second text change rewrites the form only.
  const auto image = ReadAll(folder + "B.FIM");
  struct stat before;
  ASSERT_EQ(::stat((folder + "B.FIM").c_str(), &before), 0);
  ChangeText("third");
  ASSERT_TRUE(WriteFormFile(folder + "B.TSM"));
  struct stat after;
  ASSERT_EQ(::stat((folder + "B.FIM").c_str(), &after), 0);
  // Putting a new file over the old one would give a new inode even with equal bytes, so the same
  // inode shows the image was left alone.
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(FormSaveTest, SavingThroughALinkReplacesItsTargetAndKeepsTheLink) {
  const std::string real = testing::ScratchFolder();
  InstallPageInDocument(MakeBlankPage(48, 16));
  AddTextField("first");
  ASSERT_TRUE(WriteFormFile(real + "REAL.TSM"));
  fs::create_symlink(real + "REAL.TSM", folder + "LINK.TSM");
  ASSERT_EQ(Open(folder + "LINK.TSM"), 0);
  ChangeText("through the link");
  ASSERT_TRUE(WriteFormFile(folder + "LINK.TSM"));
  EXPECT_TRUE(fs::is_symlink(folder + "LINK.TSM"));
  // The image pairs with the target's name and folder. A LINK.FIM or a temporary beside the link
  // would show up here.
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"LINK.TSM"}));
  EXPECT_EQ(imagetest::FolderEntries(real), (std::vector<std::string>{"REAL.FIM", "REAL.TSM"}));
  ASSERT_EQ(Open(real + "REAL.TSM"), 0);
  EXPECT_EQ(FieldText(0), "through the link");
  // Save As onto the link (the image changes) replaces the target's image too.
  Doc().imageChanged = true;
  ASSERT_TRUE(WriteFormFile(folder + "LINK.TSM"));
  EXPECT_TRUE(fs::is_symlink(folder + "LINK.TSM"));
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"LINK.TSM"}));
  EXPECT_EQ(imagetest::FolderEntries(real), (std::vector<std::string>{"REAL.FIM", "REAL.TSM"}));
  // An image that is a link is replaced where it points.
  const std::string images = testing::ScratchFolder();
  fs::rename(real + "REAL.FIM", images + "page.pcx");
  fs::create_symlink(images + "page.pcx", real + "REAL.FIM");
  ASSERT_TRUE(WriteFormFile(real + "REAL.TSM"));
  EXPECT_TRUE(fs::is_symlink(real + "REAL.FIM"));
  EXPECT_EQ(imagetest::FolderEntries(images), (std::vector<std::string>{"page.pcx"}));
  ASSERT_EQ(Open(folder + "LINK.TSM"), 0);
  EXPECT_EQ(FieldText(0), "through the link");
}

TEST_F(FormSaveTest, ASaveKeepsModesOwnersAndGroups) {
  InstallPageInDocument(MakeBlankPage(48, 16));
  AddTextField("first");
  ASSERT_TRUE(WriteFormFile(folder + "M.TSM"));
  // The two modes differ from each other, so a save that gave one file the other's mode would
  // fail.
  ASSERT_EQ(::chmod((folder + "M.TSM").c_str(), 0640), 0);
  ASSERT_EQ(::chmod((folder + "M.FIM").c_str(), 0604), 0);
  const bool root = ::geteuid() == 0;
  // Giving a file to another user needs root, so ownership is checked in such runs alone.
  if (root) {
    ASSERT_EQ(::chown((folder + "M.TSM").c_str(), 4321, 8765), 0);
  }
  Doc().imageChanged = true;
  ASSERT_TRUE(WriteFormFile(folder + "M.TSM"));
  EXPECT_EQ(testing::PermissionBits(folder + "M.TSM"), 0640u);
  EXPECT_EQ(testing::PermissionBits(folder + "M.FIM"), 0604u);
  if (root) {
    struct stat st;
    ASSERT_EQ(::stat((folder + "M.TSM").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
  }
  // An image new beside an existing form takes the form's mode.
  fs::remove(folder + "M.FIM");
  // The removed image had 0604 and the form has 0640, so the result tells which of them the new
  // image followed.
  ASSERT_TRUE(WriteFormFile(folder + "M.TSM"));
  EXPECT_EQ(testing::PermissionBits(folder + "M.FIM"), 0640u);
}

TEST_F(FormSaveTest, AReadOnlyFormOrImageIsNotReplaced) {
  InstallPageInDocument(MakeBlankPage(48, 16));
  AddTextField("first");
  const std::string form = folder + "R.TSM", image = folder + "R.FIM";
  ASSERT_TRUE(WriteFormFile(form));
  const auto oldForm = ReadAll(form), oldImage = ReadAll(image);
  AddTextField("second");
  Doc().imageChanged = true;
  // A rename over a file needs write permission on the folder, not on the file, so the refusal has
  // to come from the save itself. There is no exception for root here.
  ASSERT_EQ(::chmod(form.c_str(), 0444), 0);
  messages.clear();
  EXPECT_FALSE(testing::Shown(WriteFormFile(form)));
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Can not open " + form + " File!"}));
  EXPECT_EQ(ReadAll(form), oldForm);
  EXPECT_EQ(testing::PermissionBits(form), 0444u);
  // The form is writable again, so this second refusal can come from the image alone.
  ASSERT_EQ(::chmod(form.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(image.c_str(), 0444), 0);
  messages.clear();
  EXPECT_FALSE(testing::Shown(WriteFormFile(form)));
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Can not open " + image + " File!"}));
  // Although the form could be written, it must stay old: a new form beside the old image would
  // split the pair.
  EXPECT_EQ(ReadAll(form), oldForm);
  EXPECT_EQ(ReadAll(image), oldImage);
  EXPECT_EQ(testing::PermissionBits(image), 0444u);
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"R.FIM", "R.TSM"}));
  // A text change does not need the read-only image.
  Doc().imageChanged = false;
  // Names the form's own image as the current one, so the save has no reason to write another.
  Doc().imagePath = image;
  EXPECT_TRUE(WriteFormFile(form));
}

TEST_F(FormSaveTest, NamesWithColonsAndBackslashesPairWithImagesOfTheSameName) {
  for (const char* name : {"Q1: Budget", "C:\\FORMS\\INVOICE", "a:b\\c"}) {
    SCOPED_TRACE(name);
    const std::string here = testing::ScratchFolder() + "x:y/";  // a ':' in the folder too
    fs::create_directory(here);
    // The cases share one document; without a reset, field 0 would still be the one from the
    // previous name.
    ResetFormDocument();
    InstallPageInDocument(MakeBlankPage(48, 16));
    AddTextField("colon");
    const std::string form = here + name + ".TSM";
    ASSERT_TRUE(WriteFormFile(form));
    EXPECT_EQ(ImageRecord(form), std::string(name) + ".FIM");
    EXPECT_EQ(imagetest::FolderEntries(here), (std::vector<std::string>{std::string(name) + ".FIM", std::string(name) + ".TSM"}));
    ASSERT_EQ(Open(form), 0);
    EXPECT_EQ(FieldText(0), "colon");
    ChangeText("again");  // an in-place save finds its own image and rewrites the form only
    ASSERT_TRUE(WriteFormFile(form));
    EXPECT_EQ(imagetest::FolderEntries(here), (std::vector<std::string>{std::string(name) + ".FIM", std::string(name) + ".TSM"}));
  }
}

// A stored record naming a file of the form's folder by a whole name with a
// ':' is that file; one naming a DOS path is its part after the '\'.
TEST_F(FormSaveTest, StoredRecordsAreReadAsWholeNamesFirstThenAsDosPaths) {
  // The widths 40 and 24 tell which image was opened.
  WriteAll(folder + "Q1: Budget.FIM", BuildWhitePcx(40, 10));
  WriteAll(folder + "PAGE.FIM", BuildWhitePcx(24, 10));
  WriteAll(folder + "C.TSM", BuildFormFileBytes("Q1: Budget.FIM", {MakeStoredField("AB")}));
  WriteAll(folder + "D.TSM", BuildFormFileBytes("A:\\X\\PAGE.FIM", {MakeStoredField("AB")}));
  ASSERT_EQ(Open(folder + "C.TSM"), 0);
  // Cutting this record at its ':' would look for " Budget.FIM", which is not in the folder.
  EXPECT_EQ(Doc().imageInfo.width, 40);
  ASSERT_EQ(Open(folder + "D.TSM"), 0);
  EXPECT_EQ(Doc().imageInfo.width, 24);
}

TEST_F(FormSaveTest, OpensAndSavesRemoveTheTemporariesOfDeadWritersOnly) {
  InstallPageInDocument(MakeBlankPage(48, 16));
  AddTextField("first");
  ASSERT_TRUE(WriteFormFile(folder + "T.TSM"));
  const std::string dead = std::to_string(testing::DeadPid());
  // The parent process is alive while the test runs, so a temporary with its id belongs to a
  // living writer.
  const std::string live = std::to_string(::getppid());
  const std::vector<std::string> debris = {".tessaly-save-" + dead + "-1.tmp", ".tessaly-" + dead + "-abcdef",
                                           "win.ini.tmp" + dead};
  const std::string alive = ".tessaly-save-" + live + "-Ab12Cd.tmp";
  for (bool byOpen : {true, false}) {
    // Written again in each round, since the open in the first round has already removed them.
    for (const auto& name : debris) WriteAll(folder + name, {'x'});
    WriteAll(folder + alive, {'x'});
    if (byOpen) ASSERT_EQ(Open(folder + "T.TSM"), 0);
    else ASSERT_TRUE(WriteFormFile(folder + "T.TSM"));
    EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{alive, "T.FIM", "T.TSM"})) << (byOpen ? "open" : "save");
  }
}

// A save killed at each step of putting the pair in place, then opened:
// the old pair or the new one (texts and pages agree), and no temporary.
TEST_F(FormSaveTest, ASaveKilledAtAnyStepOpensAsTheOldOrTheNewPair) {
  // Both pages have the same size, so one byte count serves to compare either of them below.
  MonoPage oldPage = MakeBlankPage(48, 16), newPage = MakeBlankPage(48, 16);
  FillInk(newPage, 2, 2, 30, 12);
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    fs::remove_all(folder);
    fs::create_directory(folder);
    ResetFormDocument();
    InstallPageInDocument(oldPage);
    AddTextField("old");
    ASSERT_TRUE(WriteFormFile(folder + "K.TSM"));
    ChangeText("new");
    InstallPageInDocument(newPage);
    // The kill takes the child alone; the parent goes on to open what it left on disk.
    int status = testing::RunInChild([&] {
      testing::KillAtStep::step = step;
      SetReplacementProbe(testing::KillAtStep::probe);
      WriteFormFile(folder + "K.TSM");
    });
    // Also proves that the step was reached: a save with fewer than six steps would end normally
    // and fail here. If steps are added, the loop's bound and the commit step below must follow.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(Open(folder + "K.TSM"), 0);
    // Step 4 is where the new pair starts to count. Killed at step 3, the open must give "old"
    // with the old page; killed at step 4, "new" with the new page, even though the save never
    // finished.
    const bool committed = step >= 4;
    EXPECT_EQ(FieldText(0), committed ? "new" : "old");
    const auto* bits = LockAs<const uint8_t>(Doc().pageImage);
    std::vector<uint8_t> page(bits, bits + oldPage.bits.size());
    GlobalUnlock(Doc().pageImage);
    EXPECT_EQ(page, committed ? newPage.bits : oldPage.bits);
    // Checked after the open, which is what has to clear away the killed save's leftovers.
    EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"K.FIM", "K.TSM"}));
  }
}

}  // namespace
}  // namespace tessaly
