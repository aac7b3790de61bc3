/*
 * Tests the info command by running the real program on files built in a scratch folder, and
 * checks its text and JSON output, messages and exit status. Images, whole forms, cut forms and
 * text with odd bytes are covered. The last test calls the escaping functions directly, as the
 * JSON output depends on them for validity.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "cli/text_escape.h"
#include "tests/support/form_file_bytes.h"
#include "tests/support/form_fixture.h"
#include "tests/support/json_check.h"

namespace tessaly {
namespace {

using testing::BuildFormFileBytes;
using testing::BuildWhitePcx;
using testing::MakeStoredField;
using testing::WriteAll;

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Keeps the shell from splitting or expanding a path; the string must not contain a single quote.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Takes the arguments as one piece of shell text, so callers quote paths themselves. popen
// delivers only stdout, which is why stderr takes the way through a file in `scratch`.
CliResult RunCli(const std::string& arguments, const std::string& scratch) {
  std::string errPath = scratch + "stderr.txt";
  std::string command = std::string(TESSALY_CLI_PATH) + " " + arguments + " 2>" + Quoted(errPath);
  CliResult result;
  FILE* pipe = popen(command.c_str(), "r");
  // The status is still -1 here, which no normal exit gives, so a failed start cannot look like
  // success.
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int raw = pclose(pipe);
  // pclose returns a wait status, not the exit code; an end by signal is reported as -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto err = testing::ReadAll(errPath);
  result.err.assign(err.begin(), err.end());
  return result;
}

class InfoCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = testing::ScratchFolder();
    ASSERT_FALSE(folder.empty());
  }
  CliResult Info(const std::string& file, bool json = false) {
    return RunCli("info " + Quoted(file) + (json ? " --json" : ""), folder);
  }
  std::string folder;
};

TEST_F(InfoCommandTest, AnImageGivesItsGeometryAndResolution) {
  // 100 one-bit pixels need 13 bytes, and PCX rows have an even length, so the stride below is 14.
  WriteAll(folder + "P.PCX", BuildWhitePcx(100, 40, 150));
  CliResult text = Info(folder + "P.PCX");
  EXPECT_EQ(text.status, 0);
  for (const char* line : {"kind: pcx\n", "width: 100\n", "height: 40\n", "stride: 14\n", "planes: 1\n",
                           "bits per pixel: 1\n", "x dpi: 150\n", "y dpi: 150\n"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line;
  CliResult json = Info(folder + "P.PCX", true);
  EXPECT_EQ(json.status, 0);
  EXPECT_TRUE(testing::IsValidJson(json.out)) << json.out;
  EXPECT_NE(json.out.find("\"kind\": \"pcx\", \"width\": 100, \"height\": 40, \"stride\": 14"), std::string::npos);
}

TEST_F(InfoCommandTest, AFormListsHeaderImageAndFields) {
  WriteAll(folder + "page.fim", BuildWhitePcx(64, 32));
  // Sets values that differ from one another, so that a mixed-up column in the listing would show.
  auto second = MakeStoredField("XYZ", "FIELD2", RECT{100, 200, 300, 260});
  second.record.font.lfWeight = 700;
  second.record.font.lfItalic = 1;
  second.record.lineSpacing = 12;
  second.record.charSpacing = -3;
  second.record.vertical = 1;
  // The stored image path names a folder that does not exist here and is in upper case; the image
  // is still found as page.fim beside the form.
  WriteAll(folder + "F.TSM", BuildFormFileBytes("C:\\OLD\\PAGE.FIM", {MakeStoredField("AB"), second}, 101));
  CliResult text = Info(folder + "F.TSM");
  ASSERT_EQ(text.status, 0) << text.err;
  // The stored date counts years from 1900 and months from 0: 126 11 22 is 2026, December, 22. The
  // text total is 2 bytes for "AB" plus 3 for "XYZ".
  for (const char* line : {"kind: form\n", "version: 101\n", "save date: 2026-12-22 (stored 126 11 22)\n",
                           "field records: 2 at 321\n", "text block at: 811\n", "text total: 5\n",
                           "image name: \"C:\\\\OLD\\\\PAGE.FIM\"\n"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
  EXPECT_NE(text.out.find("page.fim\" (pcx 64 x 32, 300 x 300 dpi)"), std::string::npos) << text.out;
  // The offset is 2 because the text of the first field, "AB", comes before it in the text block.
  EXPECT_NE(text.out.find("#1 slot 1 name \"FIELD2\" kind \"A\" rect 100 200 300 260 face \"Arial\" height 50 "
                          "weight 700 italic 1 underline 0 strike-out 0 line spacing 12 char spacing -3 vertical 1 "
                          "length 3 offset 2 text \"XYZ\""),
            std::string::npos)
      << text.out;

  CliResult json = Info(folder + "F.TSM", true);
  ASSERT_EQ(json.status, 0);
  EXPECT_TRUE(testing::IsValidJson(json.out)) << json.out;
  EXPECT_NE(json.out.find("\"found\": true, \"kind\": \"pcx\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"index\": 0, \"slot\": 0, \"name\": \"FIELD1\""), std::string::npos);
  // The hex copy gives the exact bytes: X, Y and Z are 58, 59 and 5a.
  EXPECT_NE(json.out.find("\"text\": \"XYZ\", \"text_hex\": \"58595a\""), std::string::npos);
}

TEST_F(InfoCommandTest, AnyTextBytesGiveValidJson) {
  // Besides quotes, control bytes and a NUL, the list holds valid UTF-8 and several ways of
  // breaking it: a lone high byte, a surrogate, an overlong form, a value above U+10FFFF and a cut
  // sequence. The length 6 is given because a plain literal would end at the NUL.
  const std::string texts[] = {"quote\" back\\slash", std::string("nul\0in", 6), "\x01\x1f\x7f tab\t",
                               "caf\xe9 1252", "\xc3\xa9t\xc3\xa9", "\xed\xa0\x80 surrogate", "\xc0\xaf overlong",
                               "\xf4\x90\x80\x80 too high", "\xe2\x82 cut", "\xff\xfe"};
  std::vector<testing::StoredField> fields;
  for (const std::string& t : texts) fields.push_back(MakeStoredField(t, "N\"\xff"));
  // The image name needs escaping too, and as no such file exists, the form must still be listed,
  // with "found" false.
  WriteAll(folder + "J.TSM", BuildFormFileBytes("\xe9\"\\.FIM", fields));
  CliResult json = Info(folder + "J.TSM", true);
  ASSERT_EQ(json.status, 0);
  EXPECT_TRUE(testing::IsValidJson(json.out)) << json.out;
  EXPECT_NE(json.out.find("\"found\": false"), std::string::npos);
  EXPECT_NE(json.out.find("\"text\": \"caf\\u00e9 1252\""), std::string::npos);
  EXPECT_NE(json.out.find("\"text\": \"\xc3\xa9t\xc3\xa9\""), std::string::npos);
  EXPECT_NE(json.out.find("\"text\": \"nul\\u0000in\""), std::string::npos);
}

TEST_F(InfoCommandTest, FailuresGiveTheMessageAndNonZeroStatus) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // none written when empty
    const char* message;
  };
  auto truncated = BuildFormFileBytes("P.FIM", {MakeStoredField("AB")});
  // Field records start at 321 in this format, so 300 bytes end before the first one.
  truncated.resize(300);  // inside the image-name record
  // The two letters UF are enough for a file to be taken as a form, so it fails later, with a read
  // error; ZZ fails at recognising the kind.
  const Case cases[] = {
      {"NONE.TSM", {}, "File $ not found!"},
      {"ODD.BIN", {'Z', 'Z', 'Z'}, "Invalid file format!"},
      {"CUT.TSM", truncated, "Read data error!"},
      {"UF.TSM", {'U', 'F'}, "Read data error!"},
  };
  for (const Case& c : cases) {
    std::string path = folder + c.name;
    if (!c.bytes.empty()) WriteAll(path, c.bytes);
    CliResult result = Info(path);
    EXPECT_EQ(result.status, 1) << c.name;
    std::string expected = c.message;
    // The $ in a message stands for the path of the file.
    if (size_t dollar = expected.find('$'); dollar != std::string::npos) expected.replace(dollar, 1, path);
    EXPECT_NE(result.err.find(expected), std::string::npos) << c.name << ": " << result.err;
    EXPECT_TRUE(result.out.empty()) << c.name;
  }
  // A wrong number of arguments is a usage error, with status 2 instead of 1.
  EXPECT_EQ(RunCli("info", folder).status, 2);
  EXPECT_EQ(RunCli("info a b", folder).status, 2);
}

// A form cut in its last text is listed as far as it goes, with the warning
// on stderr and status 0.
TEST_F(InfoCommandTest, ACutFormIsListedWithAWarning) {
  auto bytes = BuildFormFileBytes("P.FIM", {MakeStoredField("AB"), MakeStoredField("XYZ")});
  bytes.resize(bytes.size() - 2);  // "XYZ" loses "YZ"
  const std::string path = folder + "CUT.TSM";
  WriteAll(path, bytes);
  CliResult result = Info(path);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "Tessaly: File " + path + " is incomplete; the part it does not hold is left blank.\n");
  EXPECT_NE(result.out.find("length 2 offset 0 text \"AB\""), std::string::npos) << result.out;
  // The stored length 3 is kept, although only the one byte that is there is shown.
  EXPECT_NE(result.out.find("length 3 offset 2 text \"X\""), std::string::npos) << result.out;
}

TEST(TextEscape, JsonStringsKeepUtf8AndEscapeTheRest) {
  struct Case {
    std::string in;
    std::string out;
  };
  // A sequence that is not valid UTF-8 is escaped byte by byte: the surrogate ED A0 80 becomes
  // three escapes, whereas the four bytes of a valid character stay as they are.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\n\t\x01", "\"\\n\\t\\u0001\""},
      {"\xc3\xa9", "\"\xc3\xa9\""},
      {"\xe9", "\"\\u00e9\""},
      {"\xc3", "\"\\u00c3\""},
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::JsonString(c.in), c.out) << c.in;
  // Unlike JSON strings, this form writes bytes in hex with \x, the newline included.
  EXPECT_EQ(cli::QuotedBytes("a\"\xe9\n"), "\"a\\\"\\xe9\\x0a\"");
  EXPECT_EQ(cli::HexBytes(std::string("\x00\xff", 2)), "00ff");
}

}  // namespace
}  // namespace tessaly
