/*
 * Checks how a form file is taken apart into header, image name, records and texts. Tests build
 * the bytes of a file, cut or patch them, and pass them to the fixture, which writes them to a
 * scratch folder and reads them back. The header says where the records and the text part lie; the
 * text part holds a total, an offset per record and then the texts, which are shared out by the
 * records' lengths. Code 0 means read, 800 no such file, 801 not a file, 802 a foreign start and
 * 811 bad data, while a cut file gives 0 and names itself in cutShort.
 */
#include "document/form_file_contents.h"

#include <gtest/gtest.h>

#include "platform/base/byte_io.h"
#include "platform/base/global_memory.h"
#include "tests/support/form_file_bytes.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

using testing::BuildFormFileBytes;
using testing::MakeStoredField;
using testing::StoredField;

class FormFileContentsTest : public testing::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    folder = testing::ScratchFolder();
    ASSERT_FALSE(folder.empty());
    path = folder + "F.TSM";
  }
  // The same contents object serves several calls within a test, so a read has to replace what an
  // earlier one left in it.
  int16_t Parse(const std::vector<uint8_t>& bytes) {
    testing::WriteAll(path, bytes);
    const LoadResult result = ReadFormFileContents(path, contents);
    cutShort = result.cutShort;
    return result.code;
  }
  std::string cutShort;
  std::string folder;
  std::string path;
  FormFileContents contents;
};

// These overwrite a stored value in place. Among the file offsets used with them, 177 is the field
// count, 179 the start of the records, 185 the start of the text part and 321 the first record in
// a packed file.
void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) { ByteWriter(bytes, at).i32(value); }
void PutI16(std::vector<uint8_t>& bytes, size_t at, int16_t value) { ByteWriter(bytes, at).i16(value); }

TEST_F(FormFileContentsTest, TextsAreCutApartByTheRecords) {
  auto bytes = BuildFormFileBytes("PAGE.FIM", {MakeStoredField("AB"), MakeStoredField("XYZ", "FIELD2")});
  ASSERT_EQ(Parse(bytes), 0);
  EXPECT_EQ(contents.imageName, "PAGE.FIM");
  ASSERT_EQ(contents.records.size(), 2u);
  // Two bytes and three bytes; the second text starts where the first one ends.
  EXPECT_EQ(contents.textTotal, 5);
  EXPECT_EQ(contents.textOffsets, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(contents.texts, (std::vector<std::string>{"AB", "XYZ"}));
  EXPECT_EQ(FieldName(contents.records[1]), "FIELD2");
  EXPECT_EQ(contents.header.fieldCount, 2);
}

// A record without text (or with a negative length) takes no bytes, so the
// texts after it stay with their own records.
TEST_F(FormFileContentsTest, RecordsWithoutTextKeepLaterTextsInPlace) {
  StoredField empty = MakeStoredField("");
  StoredField negative = MakeStoredField("");
  negative.record.textLength = -4;
  auto bytes = BuildFormFileBytes("P.FIM", {MakeStoredField("AB"), empty, negative, MakeStoredField("XYZ")});
  ASSERT_EQ(Parse(bytes), 0);
  EXPECT_EQ(contents.texts, (std::vector<std::string>{"AB", "", "", "XYZ"}));
  // The two in the middle have offset -1 and add nothing to the position, so XYZ is still at 2.
  EXPECT_EQ(contents.textOffsets, (std::vector<int32_t>{0, -1, -1, 2}));
}

TEST_F(FormFileContentsTest, TextBlocksBeyond64KBAreReadWhole) {
  std::vector<StoredField> fields;
  // Three times 30,000 is 90,000, which a 16-bit size would wrap to 24,464.
  for (char c : {'a', 'b', 'c'}) fields.push_back(MakeStoredField(std::string(30000, c)));
  ASSERT_EQ(Parse(BuildFormFileBytes("P.FIM", fields)), 0);
  EXPECT_EQ(contents.textTotal, 90000);
  ASSERT_EQ(contents.texts.size(), 3u);
  EXPECT_EQ(contents.texts[2], std::string(30000, 'c'));
}

TEST_F(FormFileContentsTest, AnImageNameWithoutNulIsTakenWhole) {
  auto bytes = BuildFormFileBytes("", {});
  // This fills the whole name record, 193 to 320, so nothing but its length of 128 ends the name.
  std::fill(bytes.begin() + 193, bytes.begin() + 321, 'Q');
  ASSERT_EQ(Parse(bytes), 0);
  EXPECT_EQ(contents.imageName, std::string(128, 'Q'));
}

TEST_F(FormFileContentsTest, MissingAndForeignFiles) {
  EXPECT_EQ(ReadFormFileContents(folder + "none.TSM", contents), 800);
  EXPECT_EQ(ReadFormFileContents(folder, contents), 801);  // a folder is there, but no file
  EXPECT_EQ(Parse({'I', 'I', 42, 0}), 802);
  // Too few bytes for the two-letter signature count as foreign and not as damaged, and the
  // letters have to be capitals.
  EXPECT_EQ(Parse({'U'}), 802);
  EXPECT_EQ(Parse({}), 802);
  EXPECT_EQ(Parse({'u', 'f'}), 802);
}

// A cut file keeps its header and image-name record or fails; past them it
// is read as far as it goes: every whole record, the texts up to the end of
// the file (the last one cut), and it says it was cut.
TEST_F(FormFileContentsTest, EveryTruncationKeepsTheWholeRecordsAndTheTextsThere) {
  auto whole = BuildFormFileBytes("PAGE.FIM", {MakeStoredField("AB"), MakeStoredField("XYZ")});
  // The header's 193 bytes and the 128 of the image name make 321. Two records of 245, a 4-byte
  // total and two 4-byte offsets put the texts at 823, and the file ends at 828.
  constexpr size_t kRecords = 321, kTexts = 321 + 2 * 245 + 4 + 2 * 4;
  ASSERT_EQ(whole.size(), kTexts + 5);
  for (size_t length = 0; length < whole.size(); ++length) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
    int16_t code = Parse(cut);
    if (length < kRecords) {
      // With fewer than two bytes there is no signature to recognise; from two on the file is
      // known as a form, but a damaged one.
      EXPECT_EQ(code, length < 2 ? 802 : 811) << "length " << length;
      continue;
    }
    ASSERT_EQ(code, 0) << "length " << length;
    EXPECT_EQ(cutShort, path) << "length " << length;
    // The division counts whole records: 565 bytes hold none, 566 hold one and 811 hold both.
    EXPECT_EQ(contents.records.size(), std::min<size_t>(2, (length - kRecords) / 245)) << "length " << length;
    ASSERT_EQ(contents.texts.size(), contents.records.size());
    EXPECT_EQ(contents.textOffsets.size(), contents.records.size());
    // Up to 823 no text byte is there. At 826 the file holds ABX, which gives the texts AB and X.
    const std::string held = length > kTexts ? std::string("ABXYZ").substr(0, length - kTexts) : "";
    std::string texts;
    for (const std::string& text : contents.texts) texts += text;
    // With fewer than two whole records the file ends before its text part, so the records it does
    // hold get empty texts.
    EXPECT_EQ(texts, contents.records.size() == 2 ? held : "") << "length " << length;
    if (contents.records.size() == 2) {
      EXPECT_EQ(contents.texts[0], held.substr(0, 2)) << "length " << length;
    }
  }
  ASSERT_EQ(Parse(whole), 0);
  EXPECT_EQ(cutShort, "");
}

// The patches capture nothing, which lets each lambda convert to this plain function pointer.
struct PatchCase {
  const char* what;
  void (*patch)(std::vector<uint8_t>&);
};

// Values that make no sense in any file fail.
TEST_F(FormFileContentsTest, HeaderValuesThatMakeNoSenseFail) {
  // These values contradict each other whatever the file size is. The total sits at 321 + 490: 4
  // is less than the 2 + 3 bytes the records claim. Likewise a second length of 4 needs 6 bytes of
  // a total of 5.
  const PatchCase cases[] = {
      {"negative count", [](auto& b) { PutI16(b, 177, -1); }},
      {"records before the file", [](auto& b) { PutI32(b, 179, -245); }},
      {"texts before the file", [](auto& b) { PutI32(b, 185, -4); }},
      {"negative total", [](auto& b) { PutI32(b, 321 + 490, -1); }},
      {"total shorter than the texts", [](auto& b) { PutI32(b, 321 + 490, 4); }},
      {"text length past the texts", [](auto& b) { PutI16(b, 321 + 245 + 2, 4); }},
      {"text length at its largest", [](auto& b) { PutI16(b, 321 + 2, 32767); }},
  };
  auto whole = BuildFormFileBytes("PAGE.FIM", {MakeStoredField("AB"), MakeStoredField("XYZ")});
  // The unpatched file reads without error, so a failure below comes from the patch.
  ASSERT_EQ(Parse(whole), 0);
  for (const PatchCase& c : cases) {
    auto bytes = whole;
    c.patch(bytes);
    EXPECT_EQ(Parse(bytes), 811) << c.what;
  }
}

// Records or texts the header places past the end of the file are what a
// cut file lacks: the file is read as far as it goes, and says so.
TEST_F(FormFileContentsTest, HeaderValuesPointingPastTheEndReadAsACutFile) {
  // Each value asks for bytes beyond 828. A third record would start at 811 with 17 bytes left, a
  // text part at 825 has too few for its total, and a total of 6 is one more than the texts there.
  // With INT32_MAX as an offset, the end position no longer fits in 32 bits.
  const PatchCase cases[] = {
      {"count past the end", [](auto& b) { PutI16(b, 177, 3); }},
      {"huge count", [](auto& b) { PutI16(b, 177, 32767); }},
      {"records past the end", [](auto& b) { PutI32(b, 179, int32_t(b.size())); }},
      {"records at the largest offset", [](auto& b) { PutI32(b, 179, INT32_MAX); }},
      {"texts past the end", [](auto& b) { PutI32(b, 185, int32_t(b.size()) - 3); }},
      {"texts at the largest offset", [](auto& b) { PutI32(b, 185, INT32_MAX); }},
      {"total past the end", [](auto& b) { PutI32(b, 321 + 490, 6); }},
      {"total at its largest", [](auto& b) { PutI32(b, 321 + 490, INT32_MAX); }},
  };
  auto whole = BuildFormFileBytes("PAGE.FIM", {MakeStoredField("AB"), MakeStoredField("XYZ")});
  for (const PatchCase& c : cases) {
    auto bytes = whole;
    c.patch(bytes);
    ASSERT_EQ(Parse(bytes), 0) << c.what;
    EXPECT_EQ(cutShort, path) << c.what;
    EXPECT_LE(contents.records.size(), 2u) << c.what;
    EXPECT_EQ(contents.texts.size(), contents.records.size()) << c.what;
    // More offsets than records can come back, so this is a lower bound; the texts match the
    // records one to one.
    EXPECT_GE(contents.textOffsets.size(), contents.records.size()) << c.what;
  }
}

TEST_F(FormFileContentsTest, NoMemoryForTheTextBlockFails) {
  std::vector<StoredField> fields{MakeStoredField(std::string(3000, 'x'))};
  auto bytes = BuildFormFileBytes("P.FIM", fields);
  // The 3,000 bytes of text do not fit under this limit. That is a failure, not a cut file.
  SetGlobalAllocLimit(2000);
  EXPECT_EQ(Parse(bytes), 811);
  SetGlobalAllocLimit(0);
  EXPECT_EQ(Parse(bytes), 0);
}

// Offsets and counts are taken as stored: a writer that leaves room between
// the parts is read the same way.
TEST_F(FormFileContentsTest, PartsAreFoundThroughTheHeaderOffsets) {
  auto plain = BuildFormFileBytes("PAGE.FIM", {MakeStoredField("AB")});
  std::vector<uint8_t> spaced(plain.begin(), plain.begin() + 321);
  // The filler is not zero, so a read from the packed position would not pass for an empty value.
  spaced.resize(400, 0xEE);                                     // a gap before the records
  spaced.insert(spaced.end(), plain.begin() + 321, plain.begin() + 566);
  spaced.resize(spaced.size() + 7, 0xEE);                       // a gap before the texts
  // The text part now starts at 400 + 245 + 7, which is 652.
  size_t textAt = spaced.size();
  spaced.insert(spaced.end(), plain.begin() + 566, plain.end());
  PutI32(spaced, 179, 400);
  PutI32(spaced, 185, int32_t(textAt));
  ASSERT_EQ(Parse(spaced), 0);
  ASSERT_EQ(contents.texts.size(), 1u);
  EXPECT_EQ(contents.texts[0], "AB");
}

}  // namespace
}  // namespace tessaly
