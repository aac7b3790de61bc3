// Saving and opening forms: the form writer and reader together with the
// page image files beside the form.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_names.h"
#include "document/form_file_reader.h"
#include "document/form_file_writer.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "tests/support/form_file_bytes.h"
#include "tests/support/form_fixture.h"
#include "tests/support/shown_result.h"

namespace tessaly {
namespace {

using testing::AddTextField;
using testing::BuildFormFileBytes;
using testing::BuildWhitePcx;
using testing::ClearField;
using testing::FieldText;
using testing::LiveOrder;
using testing::MakeStoredField;
using testing::ReadAll;
using testing::StoredField;
using testing::WriteAll;

int32_t I32At(const std::vector<uint8_t>& b, size_t at) { return ByteReader(b, at).i32(); }
int16_t I16At(const std::vector<uint8_t>& b, size_t at) { return ByteReader(b, at).i16(); }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // The directory iterator gives no fixed order, so the names are sorted before they are compared.
  // Listing everything also reveals temporary files left behind.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test its own scratch folder and a document with a 64 by 32 page at 200 dpi. Saving
// needs such a page, since a form is written together with its image.
class FormFileTest : public testing::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    folder = testing::ScratchFolder();
    ASSERT_FALSE(folder.empty());
    page = MakeBlankPage(64, 32);
    FillInk(page, 3, 3, 20, 9);  // something to tell pages apart
    InstallPageInDocument(page, 200);
  }
  // Empties the document the way Open does, then reads.
  // As File Open reads a form: the message the result carries is shown at once.
  int16_t Reopen(const std::string& path) {
    // Without this the fields and page that were just saved would still be in memory and could
    // pass for ones read from the file.
    ResetFormDocument();
    const LoadResult result = ReadFormFile(path);
    ShowMessage(result.message);
    return result.code;
  }
  std::vector<uint8_t> PageBytes() {
    // The bits are copied while the block is locked. The size comes from the block, so comparing
    // with a page also checks that the block has no extra bytes.
    const auto* bits = LockAs<const uint8_t>(Doc().pageImage);
    std::vector<uint8_t> bytes(bits, bits + GlobalSize(Doc().pageImage));
    GlobalUnlock(Doc().pageImage);
    return bytes;
  }
  std::string folder;
  MonoPage page;
};

TEST_F(FormFileTest, AnEmptyFormIs325Bytes) {
  std::string path = folder + "EMPTY.TSM";
  ASSERT_TRUE(WriteFormFile(path));
  std::vector<uint8_t> b = ReadAll(path);
  // 193 bytes of header, 128 of image name and a 4-byte text total, with no records between them.
  ASSERT_EQ(b.size(), 325u);
  EXPECT_EQ(b[0], 'U');
  EXPECT_EQ(b[1], 'F');
  EXPECT_EQ(I16At(b, 2), 102);
  EXPECT_EQ(I16At(b, 4), 1);
  EXPECT_EQ(I16At(b, 10), 64);  // page rectangle right, bottom
  EXPECT_EQ(I16At(b, 12), 32);
  EXPECT_EQ(I16At(b, 171), 1);
  EXPECT_EQ(I32At(b, 173), 193);
  EXPECT_EQ(I16At(b, 177), 0);
  // With no records to separate them, the records and the text part start at the same place.
  EXPECT_EQ(I32At(b, 179), 321);
  EXPECT_EQ(I32At(b, 185), 321);
  EXPECT_EQ(I32At(b, 321), 0);  // T
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[193])), "EMPTY.FIM");
  // The rest of the name record is zero, so nothing stray from memory ends up in the file.
  for (size_t i = 193 + 9; i < 321; ++i) ASSERT_EQ(b[i], 0) << i;
  EXPECT_TRUE(FileExists(folder + "EMPTY.FIM"));
  EXPECT_TRUE(messages.empty());

  ASSERT_EQ(Reopen(path), 0);
  EXPECT_EQ(Doc().slotCount, 0);
  EXPECT_EQ(Doc().head, -1);
  EXPECT_EQ(Doc().imageInfo.width, 64);
  EXPECT_EQ(Doc().imageInfo.height, 32);
  EXPECT_EQ(Doc().xDpi, 200);
  EXPECT_EQ(PageBytes(), page.bits);
  EXPECT_EQ(Doc().imagePath, AbsolutePath(folder) + "/EMPTY.FIM");
}

TEST_F(FormFileTest, TwoTextsAreStoredBackToBack) {
  AddTextField("AB");
  AddTextField("XYZ");
  std::string path = folder + "TWO.TSM";
  ASSERT_TRUE(WriteFormFile(path));
  std::vector<uint8_t> b = ReadAll(path);
  // Each field costs a 245-byte record and a 4-byte text offset, 249 in all, and the five text
  // bytes come last: 828.
  ASSERT_EQ(b.size(), 325u + 2 * 249 + 5);
  EXPECT_EQ(I16At(b, 177), 2);
  EXPECT_EQ(I32At(b, 185), 321 + 490);
  // The text part starts at 811 with the total, followed by the two offsets at 815 and 819.
  EXPECT_EQ(I32At(b, 811), 5);
  EXPECT_EQ(I32At(b, 815), 0);
  EXPECT_EQ(I32At(b, 819), 2);
  EXPECT_EQ(std::string(b.end() - 5, b.end()), "ABXYZ");
  EXPECT_EQ(I16At(b, 321 + 2), 2);        // record 0 text length
  EXPECT_EQ(I16At(b, 321 + 245 + 2), 3);  // record 1 text length

  ASSERT_EQ(Reopen(path), 0);
  EXPECT_EQ(LiveOrder(), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(FieldText(0), "AB");
  EXPECT_EQ(FieldText(1), "XYZ");
  // After reading two fields, the work record already carries the name of the third.
  EXPECT_EQ(FieldName(Editing().workRecord), "FIELD3");  // the template is ready
}

// Written, read and written again: the same bytes, fields and image.
TEST_F(FormFileTest, ARoundTripKeepsEveryByte) {
  Doc().header.reserved14[7] = 0x42;  // carried as loaded
  Doc().imageInfo.reserved1 = 11;
  Doc().imageInfo.reserved2 = -2;
  // The last text holds a byte that is not valid UTF-8, so any conversion on the way would change
  // it.
  for (const char* text : {"Name", "Street 1", "\xc3\xa9t\xe9"}) AddTextField(text);
  LOGFONT font;
  GetFieldAttr(1, FieldAttr::Font, &font);
  font.lfItalic = 1;
  SetFieldAttr(1, FieldAttr::Font, &font);
  std::string first = folder + "R.TSM";
  ASSERT_TRUE(WriteFormFile(first));
  ASSERT_EQ(Reopen(first), 0);
  // The first reserved value of the image description travels in the header word at 189.
  EXPECT_EQ(I16At(ReadAll(first), 189), 11);
  // The copy keeps the form's name and changes just the folder, because the image name inside the
  // file is made from the form name and would differ otherwise.
  std::filesystem::create_directory(folder + "copy");
  std::string second = folder + "copy/R.TSM";
  // An unchanged image is not written, and the new folder has none yet, so the flag is set to get
  // one.
  Doc().imageChanged = true;
  ASSERT_TRUE(WriteFormFile(second));
  std::vector<uint8_t> a = ReadAll(first), b = ReadAll(second);
  ASSERT_EQ(a.size(), b.size());
  for (size_t record = 0; record < 3; ++record) {  // text block handles differ from run to run
    // Bytes 243 and 244 of a record hold the text block's handle, so they are blanked in both
    // copies before comparing.
    for (size_t at : {321 + 245 * record + 243, 321 + 245 * record + 244}) a[at] = b[at] = 0;
  }
  EXPECT_EQ(a, b);
  EXPECT_EQ(ReadAll(folder + "R.FIM"), ReadAll(folder + "copy/R.FIM"));
  EXPECT_EQ(FieldText(2), "\xc3\xa9t\xe9");
  uint8_t italic = 0;
  GetFieldAttr(1, FieldAttr::Italic, &italic);
  EXPECT_EQ(italic, 1);
}

TEST_F(FormFileTest, TheImageIsFoundBesideTheFormWhateverPathTheRecordHolds) {
  struct Case {
    const char* recorded;
    const char* onDisk;
  };
  // The recorded folder is dropped, whether it ends in a backslash, a colon or a slash, and the
  // bare name is looked up beside the form without regard to case.
  const Case cases[] = {
      {"D:\\OLD\\PAGE.FIM", "PAGE.FIM"},
      {"C:PAGE.FIM", "PAGE.FIM"},
      {"/home/someone/forms/PAGE.FIM", "PAGE.FIM"},
      {"PAGE.FIM", "page.fim"},  // copied from a DOS disk
      {"page.fim", "Page.Fim"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so an image left by an earlier one cannot be found by mistake.
    std::string here = testing::ScratchFolder();
    WriteAll(here + c.onDisk, BuildWhitePcx(40, 10));
    WriteAll(here + "FORM.TSM", BuildFormFileBytes(c.recorded, {MakeStoredField("AB")}));
    ASSERT_EQ(Reopen(here + "FORM.TSM"), 0) << c.recorded;
    // The path takes the spelling found on disk, not the one in the record.
    EXPECT_EQ(Doc().imagePath, AbsolutePath(here) + "/" + c.onDisk);
    EXPECT_EQ(Doc().imageInfo.width, 40);
    EXPECT_EQ(FieldText(0), "AB");
  }
}

TEST_F(FormFileTest, AMissingOrUnusableImageFailsWith811) {
  struct Case {
    const char* what;
    const char* recorded;
    std::vector<uint8_t> image;  // written as PAGE.FIM unless empty
  };
  // Being present is not enough for an image file. In the last two cases the name leads to a file
  // that exists but holds a form.
  const Case cases[] = {
      {"missing", "PAGE.FIM", {}},
      {"empty name", "", {}},
      {"a folder name", "D:\\OLD\\", {}},
      {"not an image", "PAGE.FIM", {'x', 'y', 'z'}},
      {"the form itself", "FORM.TSM", {}},
      {"another form", "PAGE.FIM", BuildFormFileBytes("PAGE.FIM", {})},
  };
  for (const Case& c : cases) {
    std::string here = testing::ScratchFolder();
    if (!c.image.empty()) WriteAll(here + "PAGE.FIM", c.image);
    WriteAll(here + "FORM.TSM", BuildFormFileBytes(c.recorded, {MakeStoredField("AB")}));
    messages.clear();
    EXPECT_EQ(Reopen(here + "FORM.TSM"), 811) << c.what;
    // A failed open must not leave a page behind in the document.
    EXPECT_EQ(Doc().pageImage, 0) << c.what;
  }
}

TEST_F(FormFileTest, AMissingImageShowsNoMessageOfItsOwn) {
  WriteAll(folder + "FORM.TSM", BuildFormFileBytes("GONE.FIM", {MakeStoredField("AB")}));
  EXPECT_EQ(Reopen(folder + "FORM.TSM"), 811);
  EXPECT_TRUE(messages.empty());  // the caller shows "Read data error!"
}

TEST_F(FormFileTest, MissingFormFilesAndForeignBytes) {
  EXPECT_EQ(Reopen(folder + "NONE.TSM"), 800);
  WriteAll(folder + "BAD.TSM", {'M', 'M', 0, 42});
  EXPECT_EQ(Reopen(folder + "BAD.TSM"), 802);
}

TEST_F(FormFileTest, TheFirstSaveWritesTheImageAndATextChangeOnlyTheForm) {
  std::string path = folder + "A.TSM";
  AddTextField("one");
  ASSERT_TRUE(WriteFormFile(path));
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"A.FIM", "A.TSM"}));
  std::vector<uint8_t> image = ReadAll(folder + "A.FIM");
  // 0x0A is the first byte of a PCX file, so a real image was written.
  EXPECT_EQ(image[0], 0x0A);
  // If the save below wrote the image again, this marker would be gone.
  WriteAll(folder + "A.FIM", {'k', 'e', 'p', 't'});  // must not be touched now
  // This flag decides whether a save writes the image, and it is cleared here by hand.
  Doc().imageChanged = false;
  AddTextField("two");
  ASSERT_TRUE(WriteFormFile(path));
  EXPECT_EQ(ReadAll(folder + "A.FIM"), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
  EXPECT_EQ(I16At(ReadAll(path), 177), 2);
}

TEST_F(FormFileTest, AnotherVersionIsReadAndSavedBackWithIt) {
  WriteAll(folder + "PAGE.FIM", BuildWhitePcx(64, 32));
  WriteAll(folder + "OLD.TSM", BuildFormFileBytes("PAGE.FIM", {MakeStoredField("AB")}, 7));
  ASSERT_EQ(Reopen(folder + "OLD.TSM"), 0);
  // The number in the file replaces the 102 that a fresh header has, and the save below carries it
  // on.
  EXPECT_EQ(Doc().header.version, 7);
  ASSERT_TRUE(WriteFormFile(folder + "OLD.TSM"));
  EXPECT_EQ(I16At(ReadAll(folder + "OLD.TSM"), 2), 7);
  // The recorded image name follows the form being saved and not the PAGE.FIM that was loaded.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ReadAll(folder + "OLD.TSM")[193])), "OLD.FIM");
}

TEST_F(FormFileTest, ClearedFieldsAreNotWritten) {
  for (const char* text : {"a", "b", "c", "d"}) AddTextField(text);
  ClearField(1);
  ClearField(3);
  ASSERT_TRUE(WriteFormFile(folder + "D.TSM"));
  EXPECT_EQ(I16At(ReadAll(folder + "D.TSM"), 177), 2);
  ASSERT_EQ(Reopen(folder + "D.TSM"), 0);
  // Cleared slots exist in memory alone, so reading back gives slots 0 and 1 without a gap.
  EXPECT_EQ(Doc().slotCount, 2);
  EXPECT_EQ(LiveOrder(), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(FieldText(0), "a");
  EXPECT_EQ(FieldText(1), "c");
}

TEST_F(FormFileTest, TextsKeepToTheirRecordsWhenSomeAreRefusedOrCut) {
  StoredField empty = MakeStoredField("");
  StoredField negative = MakeStoredField("");
  negative.record.textLength = -7;
  std::string longText(300, 'L');
  auto bytes = BuildFormFileBytes(
      "PAGE.FIM", {MakeStoredField("AB"), empty, MakeStoredField(longText), negative, MakeStoredField("XYZ")});
  WriteAll(folder + "PAGE.FIM", BuildWhitePcx(64, 32));
  WriteAll(folder + "T.TSM", bytes);
  ASSERT_EQ(Reopen(folder + "T.TSM"), 0);
  // Five records give three fields, since the two without text are refused.
  EXPECT_EQ(Doc().slotCount, 3);
  EXPECT_EQ(FieldText(0), "AB");
  EXPECT_EQ(FieldText(1), std::string(255, 'L'));
  // A text is cut to 255 bytes, but the next one is still found by the stored length of 300. XYZ
  // starts at 2 + 300; stepping by 255 would land inside the long text.
  EXPECT_EQ(FieldText(2), "XYZ");
  int16_t length = 0;
  GetFieldAttr(1, FieldAttr::TextLength, &length);
  EXPECT_EQ(length, 255);
  HGLOBAL block = 0;
  GetFieldAttr(1, FieldAttr::DataHandle, &block);
  // The block is one byte larger than the 255 bytes kept.
  EXPECT_EQ(GlobalSize(block), 256u);
}

TEST_F(FormFileTest, MoreRecordsThanSlotsGiveOneMessageAndTheFirst262) {
  std::vector<StoredField> fields;
  for (int i = 0; i < 270; ++i) fields.push_back(MakeStoredField("t" + std::to_string(i)));
  WriteAll(folder + "PAGE.FIM", BuildWhitePcx(64, 32));
  WriteAll(folder + "MANY.TSM", BuildFormFileBytes("PAGE.FIM", fields));
  ASSERT_EQ(Reopen(folder + "MANY.TSM"), 0);
  EXPECT_EQ(Doc().slotCount, 262);
  EXPECT_EQ(FieldText(261), "t261");
  // Eight records find no slot, yet the user gets a single message and the form still opens.
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Field alloc fail!"}));
}

// 262 texts of 254 bytes (the most a typed field holds): a text block beyond
// 64 KB, written and read whole.
TEST_F(FormFileTest, TextBlocksBeyond64KBRoundTrip) {
  // The letter changes from field to field, so a text read from a neighbour's place would be
  // noticed.
  for (int i = 0; i < 262; ++i) ASSERT_GE(AddTextField(std::string(253, char('A' + i % 26)) + "."), 0);
  ASSERT_TRUE(WriteFormFile(folder + "BIG.TSM"));
  // The total is 66,548, more than 16 bits can hold.
  EXPECT_EQ(I32At(ReadAll(folder + "BIG.TSM"), 321 + 245 * 262), 262 * 254);
  ASSERT_EQ(Reopen(folder + "BIG.TSM"), 0);
  ASSERT_EQ(Doc().slotCount, 262);
  for (int16_t i = 0; i < 262; ++i) ASSERT_EQ(FieldText(i), std::string(253, char('A' + i % 26)) + ".") << i;
}

// A field whose block is gone still takes its text length in the file, so
// the texts after it are read back in place.
TEST_F(FormFileTest, AFieldWithoutItsBlockKeepsLaterTextsInPlace) {
  AddTextField("abc");
  AddTextField("XY");
  HGLOBAL block = 0;
  GetFieldAttr(0, FieldAttr::DataHandle, &block);
  GlobalFree(block);
  // The handle in the record is zeroed too, so the freed block is not used or freed again. The
  // text length stays at 3.
  block = 0;
  SetFieldAttr(0, FieldAttr::DataHandle, &block);
  ASSERT_TRUE(WriteFormFile(folder + "H.TSM"));
  std::vector<uint8_t> b = ReadAll(folder + "H.TSM");
  EXPECT_EQ(I32At(b, 811), 5);
  // The missing text has offset -1 but still counts 3 bytes in the total of 5, so XY begins at 3.
  EXPECT_EQ(I32At(b, 815), -1);
  EXPECT_EQ(I32At(b, 819), 3);
  ASSERT_EQ(Reopen(folder + "H.TSM"), 0);
  EXPECT_EQ(FieldText(1), "XY");
}

TEST_F(FormFileTest, ImageNamesFollowTheFormName) {
  struct Case {
    const char* form;
    const char* image;
  };
  // The extension starts at the last dot of the last path part: the dot in a.b belongs to a folder
  // and is left alone, x.y.TSM loses just .TSM, and a name that is nothing but an extension
  // becomes .FIM.
  const Case cases[] = {
      {"/home/a/Invoice.tsm", "Invoice.FIM"}, {"/home/a/form", "form.FIM"},
      {"/home/a.b/form", "form.FIM"},         {"/home/a/x.y.TSM", "x.y.FIM"},
      {"rel/.TSM", ".FIM"},
      // '\\' and ':' are part of a name here, not folder separators
      {"/home/a/Q1: Budget.TSM", "Q1: Budget.FIM"}, {"tax:2024.TSM", "tax:2024.FIM"},
      {"/home/a:b/C:\\FORMS\\INVOICE.TSM", "C:\\FORMS\\INVOICE.FIM"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageNameForForm(c.form), c.image) << c.form;
  EXPECT_EQ(ImagePathForForm("/home/a/Invoice.tsm"), "/home/a/Invoice.FIM");
  EXPECT_EQ(ImagePathForForm("/home/a:b/Q1: Budget.TSM"), "/home/a:b/Q1: Budget.FIM");
}

TEST_F(FormFileTest, AFormPathWithoutExtensionGetsItsImageBeside) {
  AddTextField("AB");
  ASSERT_TRUE(WriteFormFile(folder + "plain"));
  // No temporary file is left beside the pair.
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"plain", "plain.FIM"}));
  ASSERT_EQ(Reopen(folder + "plain"), 0);
  EXPECT_EQ(FieldText(0), "AB");
}

// ---- failed saves leave the previous pair as it was ----

class FailedSaveTest : public FormFileTest {
protected:
  // Saves one pair and then changes both the fields and the page without saving. A later save that
  // got through in part would therefore differ from the old bytes in the form or in the image.
  void SetUp() override {
    FormFileTest::SetUp();
    path = folder + "KEEP.TSM";
    AddTextField("old");
    ASSERT_TRUE(WriteFormFile(path));
    oldForm = ReadAll(path);
    oldImage = ReadAll(folder + "KEEP.FIM");
    AddTextField("new");
    FillInk(page, 30, 10, 50, 20);
    InstallPageInDocument(page, 200);
    messages.clear();
  }
  void ExpectOldPairOnly() {
    EXPECT_EQ(ReadAll(path), oldForm);
    EXPECT_EQ(ReadAll(folder + "KEEP.FIM"), oldImage);
    // The full listing also catches temporary files that a failed save did not remove.
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"KEEP.FIM", "KEEP.TSM"}));
  }
  std::string path;
  std::vector<uint8_t> oldForm, oldImage;
};

TEST_F(FailedSaveTest, AFullDiskWhileWritingTheForm) {
  // The form would take 829 bytes. The limits stop it before the first byte, after it, at the end
  // of the header, inside the first record and inside the second.
  for (int64_t limit : {0, 1, 193, 500, 800}) {
    messages.clear();
    SetFileWriteLimit(limit);
    // WriteFormFile returns its message without showing it; passing the result through Shown is
    // what makes it appear in the recorded messages.
    EXPECT_FALSE(testing::Shown(WriteFormFile(path))) << limit;
    SetFileWriteLimit(-1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Not enough disk space or disk error!"})) << limit;
    ExpectOldPairOnly();
  }
}

TEST_F(FailedSaveTest, AFullDiskWhileWritingTheImage) {
  // An empty form's 325 bytes, 249 for each of two fields and the 6 letters of old and new. With
  // this much room the form is complete and the image fails.
  size_t formBytes = 325 + 2 * 249 + 6;
  for (size_t extra : {0, 10, 128, 200}) {
    messages.clear();
    SetFileWriteLimit(int64_t(formBytes + extra));
    EXPECT_FALSE(testing::Shown(WriteFormFile(path))) << extra;
    SetFileWriteLimit(-1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Not enough disk space or disk error!"})) << extra;
    // The finished new form must not replace the old one either, because form and image have to
    // stay a matching pair.
    ExpectOldPairOnly();
  }
}

TEST_F(FailedSaveTest, AFullDiskWithoutAChangedImage) {
  Doc().imageChanged = false;
  // The image is not to be written, so a limit below the form's own size is needed to make the
  // save fail.
  SetFileWriteLimit(300);
  EXPECT_FALSE(WriteFormFile(path));
  SetFileWriteLimit(-1);
  ExpectOldPairOnly();
  EXPECT_TRUE(WriteFormFile(path));  // and the disk has room again
  // The page in memory has changed, but with the flag cleared the image file stays as it was.
  EXPECT_EQ(ReadAll(folder + "KEEP.FIM"), oldImage);
}

TEST_F(FailedSaveTest, AFolderThatDoesNotExist) {
  std::string missing = folder + "nowhere/KEEP.TSM";
  EXPECT_FALSE(testing::Shown(WriteFormFile(missing)));
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Can not open " + missing + " File!"}));
  ExpectOldPairOnly();
}

TEST_F(FailedSaveTest, ANameTooLongForTheImageNameRecord) {
  // The name record has 128 bytes and the writer keeps one for the ending NUL, so 124 letters and
  // .FIM are one too many.
  std::string longName = folder + std::string(124, 'n') + ".TSM";  // image name of 128 bytes
  EXPECT_FALSE(testing::Shown(WriteFormFile(longName)));
  ASSERT_EQ(messages.size(), 1u);
  // This has to come before the next save, which adds a second pair to the folder.
  ExpectOldPairOnly();
  std::string fitting = folder + std::string(123, 'n') + ".TSM";  // 127 bytes fit
  EXPECT_TRUE(WriteFormFile(fitting));
  ASSERT_EQ(Reopen(fitting), 0);
  EXPECT_EQ(FieldText(1), "new");
}

TEST_F(FailedSaveTest, AFolderWhereAFileShouldGo) {
  std::filesystem::create_directory(folder + "SUB");
  // Here the form's own path is free and its image's path is the one taken. The message still
  // names the form.
  std::filesystem::create_directory(folder + "OTHER.FIM");
  EXPECT_FALSE(testing::Shown(WriteFormFile(folder + "SUB")));
  EXPECT_FALSE(testing::Shown(WriteFormFile(folder + "OTHER.TSM")));
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Can not open " + folder + "SUB File!",
                                                      "Can not open " + folder + "OTHER.TSM File!"}));
  // Both folders have to go first, since the check below lists everything in the folder.
  std::filesystem::remove(folder + "SUB");
  std::filesystem::remove(folder + "OTHER.FIM");
  ExpectOldPairOnly();
}

TEST_F(FailedSaveTest, AFormNamedLikeItsImage) {
  // The image name made from KEEP.FIM is KEEP.FIM again, so form and image would overwrite each
  // other in one file.
  EXPECT_FALSE(WriteFormFile(folder + "KEEP.FIM"));
  ExpectOldPairOnly();
}

TEST_F(FailedSaveTest, NoPageImage) {
  GlobalFree(Doc().pageImage);
  // The handle is cleared along with the block, so nothing later uses or frees it a second time.
  Doc().pageImage = 0;
  EXPECT_FALSE(testing::Shown(WriteFormFile(path)));
  // This failure carries no message, so even the showing helper records none.
  EXPECT_TRUE(messages.empty());
  ExpectOldPairOnly();
}

// The writers show nothing: what failed comes back as a code with the one
// message the user is to be told, and the file commands show it. A page
// image that does not match its description is reported with the image's
// name, not that of the temporary file it was being written to.
TEST_F(FailedSaveTest, TheResultCarriesTheCodeAndTheMessageAndNothingIsShown) {
  const std::string missing = folder + "nowhere/KEEP.TSM";
  struct Case {
    const char* what;
    std::function<void()> arrange, undo;
    std::string target;
    SaveCode code;
    uint16_t stringId;
    std::optional<std::string> insert;
    uint16_t style;
  };
  auto nothing = [] {};
  // The last case frees the page for good and has nothing to undo, so it has to stay last. The
  // height case makes the description claim 33 rows over a block that holds 32.
  const Case cases[] = {
      {"no such folder", nothing, nothing, missing, SaveCode::CannotCreate, 6, missing, MB_ICONEXCLAMATION},
      {"a full disk", [] { SetFileWriteLimit(0); }, [] { SetFileWriteLimit(-1); }, path, SaveCode::DiskError, 15,
       std::nullopt, MB_ICONSTOP},
      {"no memory for the image writer", [] { SetGlobalAllocLimit(1000); }, [] { SetGlobalAllocLimit(0); }, path,
       SaveCode::NoMemory, 2, std::nullopt, MB_ICONSTOP},
      {"an image shorter than its description", [] { Doc().imageInfo.height += 1; },
       [] { Doc().imageInfo.height -= 1; }, path, SaveCode::CannotCreate, 6, folder + "KEEP.FIM", MB_ICONEXCLAMATION},
      {"no page image", [] { GlobalFree(Doc().pageImage), Doc().pageImage = 0; }, nothing, path,
       SaveCode::NoPageImage, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const SaveResult result = WriteFormFile(c.target);
    // Undone before the checks, so a write or memory limit cannot reach them or the next case.
    c.undo();
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.message.stringId, c.stringId);
    EXPECT_EQ(result.message.insert, c.insert);
    EXPECT_EQ(result.message.style, c.style);
    EXPECT_TRUE(messages.empty());
    ExpectOldPairOnly();
    // A failed save leaves the document marked as changed, so the work still counts as unsaved.
    EXPECT_TRUE(Doc().modified);
  }
}

// ---- damaged form files ----

class DamagedFormTest : public FormFileTest {
protected:
  void SetUp() override {
    FormFileTest::SetUp();
    WriteAll(folder + "PAGE.FIM", BuildWhitePcx(64, 32));
    whole = BuildFormFileBytes("PAGE.FIM", {MakeStoredField("AB"), MakeStoredField("XYZ")});
    ResetFormDocument();
    // Counted after the reset, so it covers what an empty document holds and nothing of the page
    // or fields from the setup.
    baseline = GlobalBlockCount();
  }
  // Reads `bytes` as a form file; the document is emptied afterwards and
  // must leave no block behind.
  int16_t ReadBytes(const std::vector<uint8_t>& bytes) {
    WriteAll(folder + "X.TSM", bytes);
    int16_t code = Reopen(folder + "X.TSM");
    ResetFormDocument();
    // Holds after failed reads as well: blocks taken before the failure have to be given back.
    EXPECT_EQ(GlobalBlockCount(), baseline);
    return code;
  }
  std::vector<uint8_t> whole;
  size_t baseline = 0;
};

// A cut form fails only while its header and image-name record are cut; past
// them it opens with the whole records the file holds that still have text,
// and says it was cut. Nothing is shown here: the warning is the caller's.
TEST_F(DamagedFormTest, EveryTruncationPastTheHeaderOpensWhatTheFileHolds) {
  ASSERT_EQ(ReadBytes(whole), 0);
  for (size_t length = 0; length < whole.size(); ++length) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
    WriteAll(folder + "X.TSM", cut);
    ResetFormDocument();
    // Called directly and not through Reopen, because the test needs the whole result and not just
    // the code.
    const LoadResult result = ReadFormFile(folder + "X.TSM");
    EXPECT_EQ(result.code, length < 2 ? 802 : length < 321 ? 811 : 0) << length;
    if (result.ok()) {
      EXPECT_EQ(result.cutShort, folder + "X.TSM") << length;
      // From 321 bytes on the image name is whole, so the page opens even when no record is left.
      EXPECT_NE(Doc().pageImage, 0) << length;
      // "AB" and "XYZ" end the file at 823..828: a field for each text the
      // file still holds a part of.
      EXPECT_EQ(Doc().liveCount, length >= 826 ? 2 : length >= 824 ? 1 : 0) << length;
    }
    ResetFormDocument();
    EXPECT_EQ(GlobalBlockCount(), baseline) << length;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(DamagedFormTest, RandomBytesGiveACodeOrAForm) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes = whole;
    // Up to eight bytes change, fewer when a position repeats or gets its old value. The seed is
    // fixed, so a failing round can be run again.
    int flips = 1 + int(random() % 8);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = uint8_t(random());
    // Every third round also cuts the file or adds up to 39 filler bytes to it.
    if (round % 3 == 0) bytes.resize(random() % (bytes.size() + 40), 0x55);
    int16_t code = ReadBytes(bytes);
    // The file exists in each round, so 800 and 801 are not acceptable here.
    EXPECT_TRUE(code == 0 || code == 802 || code == 811) << round << ": " << code;
  }
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"PAGE.FIM", "X.TSM"}));  // nothing written
}

}  // namespace
}  // namespace tessaly
