// tessaly-cli fill: new texts saved through the program's form writer, in
// place or as another pair; failures leave the old pair as it was; saves
// killed at random instants leave the old or the new pair.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_reader.h"
#include "document/form_file_writer.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/temporary_files.h"
#include "tests/cli/cli_run.h"
#include "tests/support/form_file_bytes.h"
#include "tests/support/form_fixture.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using clitest::RunCliDirect;
using testing::BuildFormFileBytes;
using testing::BuildWhitePcx;
using testing::FieldText;
using testing::MakeStoredField;
using testing::ReadAll;
using testing::WriteAll;

namespace fs = std::filesystem;

bool AnyTemporary(const std::string& folder) {
  for (const std::string& name : imagetest::FolderEntries(folder))
    if (name.rfind(".tessaly", 0) == 0 || name.find(".tmp") != std::string::npos) return true;
  return false;
}

class FillTest : public testing::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    folder = testing::ScratchFolder();
    logs = testing::ScratchFolder();
    ASSERT_FALSE(folder.empty());
  }
  // A pair: `form` with fields ONE and TWO, whose record is `record`, and
  // the image `image` beside it.
  void WritePair(const std::string& form, const std::string& record, const std::string& image) {
    WriteAll(image, BuildWhitePcx(40, 10));
    WriteAll(form, BuildFormFileBytes(record, {MakeStoredField("ONE"), MakeStoredField("TWO")}, 102, 40, 10));
  }
  clitest::CliResult Fill(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"fill"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCliDirect(all, logs);
  }
  // The texts of the form as the program opens it ("" and a code on failure).
  std::vector<std::string> Texts(const std::string& form) {
    ResetFormDocument();
    int16_t code = ReadFormFile(form).code;
    if (code) return {"code " + std::to_string(code)};
    std::vector<std::string> texts;
    ForEachLiveField([&](int16_t index) { texts.push_back(FieldText(index)); });
    return texts;
  }
  std::string folder, logs;
};

// The pairs a user may bring: each is filled in place, reopens with the new
// text, keeps its link and its mode, and leaves no temporary file.
TEST_F(FillTest, PairsOfEveryShapeAreFilledInPlace) {
  struct Case {
    const char* what;
    const char* form;
    const char* record;
    const char* image;
  };
  const Case cases[] = {
      {"renamed pair", "N.TSM", "OLD.FIM", "OLD.FIM"},
      {"DOS-path pair", "N.TSM", "C:\\FORMS\\PAGE.FIM", "PAGE.FIM"},
      {"upper-case record, lower-case files", "n.tsm", "N.FIM", "n.fim"},
      {"name with a colon", "Q1: Budget.TSM", "Q1: Budget.FIM", "Q1: Budget.FIM"},
      {"name with a backslash", "a\\b.TSM", "a\\b.FIM", "a\\b.FIM"},
      {"plain pair", "P.TSM", "P.FIM", "P.FIM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string here = testing::ScratchFolder();
    WritePair(here + c.form, c.record, here + c.image);
    ASSERT_EQ(::chmod((here + c.form).c_str(), 0640), 0);
    auto result = Fill({here + c.form, "--set", "1=new text"});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(Texts(here + c.form), (std::vector<std::string>{"ONE", "new text"}));
    EXPECT_EQ(testing::PermissionBits(here + c.form), 0640u);
    EXPECT_FALSE(AnyTemporary(here));
  }
}

TEST_F(FillTest, AFormBehindALinkStaysALink) {
  const std::string real = testing::ScratchFolder();
  WritePair(real + "R.TSM", "R.FIM", real + "R.FIM");
  ASSERT_EQ(::chmod((real + "R.TSM").c_str(), 0640), 0);
  fs::create_symlink(real + "R.TSM", folder + "L.TSM");
  auto result = Fill({folder + "L.TSM", "--set", "0=linked"});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_TRUE(fs::is_symlink(folder + "L.TSM"));
  EXPECT_EQ(Texts(folder + "L.TSM"), (std::vector<std::string>{"linked", "TWO"}));
  EXPECT_EQ(testing::PermissionBits(real + "R.TSM"), 0640u);
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"L.TSM"}));
  EXPECT_EQ(imagetest::FolderEntries(real), (std::vector<std::string>{"R.FIM", "R.TSM"}));
}

TEST_F(FillTest, OutputIsANewPairAndTheOldOneStays) {
  WritePair(folder + "A.TSM", "A.FIM", folder + "A.FIM");
  const auto oldForm = ReadAll(folder + "A.TSM"), oldImage = ReadAll(folder + "A.FIM");
  const std::string out = testing::ScratchFolder();
  auto result = Fill({folder + "A.TSM", "--set", "0=first", "--set", "0=second", "-o", out + "B.TSM"});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(imagetest::FolderEntries(out), (std::vector<std::string>{"B.FIM", "B.TSM"}));
  EXPECT_EQ(Texts(out + "B.TSM"), (std::vector<std::string>{"second", "TWO"}));  // the later --set wins
  EXPECT_EQ(ReadAll(folder + "A.TSM"), oldForm);
  EXPECT_EQ(ReadAll(folder + "A.FIM"), oldImage);
}

TEST_F(FillTest, AnEmptyTextDeletesTheFieldAsErasingItWould) {
  WritePair(folder + "E.TSM", "E.FIM", folder + "E.FIM");
  auto result = Fill({folder + "E.TSM", "--set", "0="});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(Texts(folder + "E.TSM"), (std::vector<std::string>{"TWO"}));
}

// The command line is UTF-8; the program reads field texts in its code page
// (1252 here), as typing stores them, so that is what is written.
TEST_F(FillTest, TextsAreStoredInTheProgramsCodePage) {
  struct Case {
    const char* what;
    std::string given;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"plain ASCII", "Smith", "Smith"},
      {"a Latin letter", "M\xC3\xBCller", "M\xFCller"},
      {"the euro sign", "\xE2\x82\xAC 5", "\x80 5"},
      {"254 letters of two UTF-8 bytes", [] {
         std::string s;
         for (int i = 0; i < 254; ++i) s += "\xC3\xA9";
         return s;
       }(), std::string(254, '\xE9')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePair(folder + "U.TSM", "U.FIM", folder + "U.FIM");
    auto result = Fill({folder + "U.TSM", "--set", "0=" + c.given});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(Texts(folder + "U.TSM"), (std::vector<std::string>{c.stored, "TWO"}));
  }
}

// Fields keep their rectangles: the cli has no printer metrics to fit them.
TEST_F(FillTest, AFieldKeepsItsRectangle) {
  WritePair(folder + "F.TSM", "F.FIM", folder + "F.FIM");
  ASSERT_EQ(Fill({folder + "F.TSM", "--set", "0=a much longer text than before"}).status, 0);
  ASSERT_EQ(Texts(folder + "F.TSM").size(), 2u);
  RECT rect{};
  GetFieldAttr(0, FieldAttr::Rect, &rect);
  EXPECT_EQ(rect.left, 4);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.right, 60);
  EXPECT_EQ(rect.bottom, 20);
}

TEST_F(FillTest, FailuresShowTheProgramsMessageAndLeaveThePair) {
  const std::string form = folder + "X.TSM", image = folder + "X.FIM";
  WritePair(form, "X.FIM", image);
  WriteAll(folder + "P.PCX", BuildWhitePcx(40, 10));
  const auto oldForm = ReadAll(form), oldImage = ReadAll(image);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string message;  // part of stderr
  };
  const std::vector<Case> cases = {
      {"no such field", {form, "--set", "5=x"}, 2, "no field #5"},
      {"index not a number", {form, "--set", "-1=x"}, 2, "INDEX=TEXT"},
      {"text too long", {form, "--set", "0=" + std::string(255, 'x')}, 2, "254 bytes"},
      {"text not UTF-8", {form, "--set", "0=M\xFCller"}, 2, "#0: the bytes are not UTF-8 text"},
      {"a letter the code page lacks", {form, "--set", "1=\xCE\xA9"}, 2, "#1: the character U+03A9 cannot"},
      {"no form", {"--set", "0=x"}, 2, "usage:"},
      {"missing form", {folder + "NONE.TSM"}, 1, "File " + folder + "NONE.TSM not found!"},
      {"an image is no form", {folder + "P.PCX", "--set", "0=x"}, 1, "Invalid file format!"},
      {"output folder missing", {form, "-o", folder + "no/where.TSM"}, 1,
       "Can not open " + folder + "no/where.TSM File!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = Fill(c.args);
    EXPECT_EQ(result.status, c.status) << result.errors;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    EXPECT_EQ(ReadAll(form), oldForm);
    EXPECT_EQ(ReadAll(image), oldImage);
    EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"P.PCX", "X.FIM", "X.TSM"}));
  }
  ASSERT_EQ(::chmod(form.c_str(), 0444), 0);
  auto readOnly = Fill({form, "--set", "0=x"});
  EXPECT_EQ(readOnly.status, 1);
  EXPECT_EQ(readOnly.errors, "Tessaly: Can not open " + form + " File!\n");
  EXPECT_EQ(ReadAll(form), oldForm);
  EXPECT_EQ(testing::PermissionBits(form), 0444u);
}

// A file-size limit makes the write fail: the disk-error message, not a
// process killed by SIGXFSZ with its temporaries left.
TEST_F(FillTest, AFileSizeLimitGivesTheDiskErrorAndLeavesThePair) {
  const std::string form = folder + "L.TSM", image = folder + "L.FIM";
  std::vector<testing::StoredField> fields;
  for (int i = 0; i < 8; ++i) fields.push_back(MakeStoredField("text " + std::to_string(i)));
  WriteAll(image, BuildWhitePcx(40, 10));
  WriteAll(form, BuildFormFileBytes("L.FIM", fields, 102, 40, 10));
  const auto oldForm = ReadAll(form);
  auto result = RunCliDirect({"fill", form, "--set", "0=changed"}, logs, 1024);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "Tessaly: Not enough disk space or disk error!\n");
  EXPECT_EQ(ReadAll(form), oldForm);
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"L.FIM", "L.TSM"}));
}

// Saves of two different pairs onto one target, killed at random instants
// (a tessaly-cli process killed with SIGKILL): every time, after the next
// open's recovery, the target is one whole pair, its text and its page
// agreeing, and no temporary or journal is left.
//
// The kills fall over a save's whole run, measured again every so often as
// the machine's load changes. Killing goes on until enough saves were caught
// writing their temporaries and putting the pair in place (with a journal),
// so what is proved does not depend on how fast the machine is; the cap on
// the rounds is far above what that takes on a slow, loaded one.
TEST_F(FillTest, SavesKilledAtRandomLeaveWholePairsAndNoDebris) {
  constexpr int kMinimumRounds = 300;
  constexpr int kRoundCap = 2000;
  constexpr int kCutShortWanted = 150;  // killed before they finished
  constexpr int kStagingWanted = 20;    // killed with temporaries but no journal
  constexpr int kPlacingWanted = 10;    // killed with a journal beside the pair
  constexpr int kRoundsPerMeasure = 50;
  const std::string sources = testing::ScratchFolder();
  std::vector<MonoPage> pages = {MakeSampleForm(100, 1), MakeSampleForm(100, 2)};
  const std::vector<std::string> texts = {"pair A", "pair B"};
  for (size_t i = 0; i < 2; ++i) {
    ResetFormDocument();
    InstallPageInDocument(pages[i], 100);
    testing::AddTextField(texts[i]);
    ASSERT_TRUE(WriteFormFile(sources + "S" + std::to_string(i) + ".TSM"));
  }
  const std::string target = folder + "T.TSM";
  auto save = [&](size_t source) {
    return std::vector<std::string>{"fill", sources + "S" + std::to_string(source) + ".TSM", "-o", target};
  };
  // How long a whole save (the process's start included) takes now.
  auto lifetime = [&]() -> int64_t {
    constexpr int kSaves = 2;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kSaves; ++i) EXPECT_EQ(RunCliDirect(save(size_t(i)), logs).status, 0);
    const auto took = (std::chrono::steady_clock::now() - started) / kSaves;
    return std::chrono::duration_cast<std::chrono::microseconds>(took).count();
  };
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int64_t> delay;
  int rounds = 0, cutShort = 0, staging = 0, placing = 0;
  auto enough = [&] {
    return rounds >= kMinimumRounds && cutShort >= kCutShortWanted && staging >= kStagingWanted &&
           placing >= kPlacingWanted;
  };
  for (; rounds < kRoundCap && !enough(); ++rounds) {
    const int round = rounds;
    if (round % kRoundsPerMeasure == 0) delay = std::uniform_int_distribution<int64_t>(0, lifetime());
    pid_t child = clitest::StartCli(save(size_t(round % 2)));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++cutShort;
    const std::vector<std::string> left = imagetest::FolderEntries(folder);
    const bool journal = std::any_of(left.begin(), left.end(), [](const std::string& name) {
      return name.find(kJournalSuffix) != std::string::npos;
    });
    if (journal) ++placing;
    else if (AnyTemporary(folder)) ++staging;
    ResetFormDocument();
    ASSERT_EQ(ReadFormFile(target), 0) << "round " << round;
    ASSERT_EQ(Doc().liveCount, 1) << "round " << round;
    const std::string text = FieldText(0);
    const size_t which = text == texts[0] ? 0 : 1;
    ASSERT_EQ(text, texts[which]) << "round " << round;
    const auto* bits = LockAs<const uint8_t>(Doc().pageImage);
    const bool samePage = std::equal(pages[which].bits.begin(), pages[which].bits.end(), bits);
    GlobalUnlock(Doc().pageImage);
    ASSERT_TRUE(samePage) << "round " << round << ": the text of " << text << " beside another page";
    ASSERT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"T.FIM", "T.TSM"})) << "round " << round;
  }
  std::printf("[ killed ] %d saves: %d cut short, %d while staging, %d while placing (journal recovered)\n", rounds,
              cutShort, staging, placing);
  EXPECT_GE(cutShort, kCutShortWanted);
  EXPECT_GE(staging, kStagingWanted);
  EXPECT_GE(placing, kPlacingWanted);
}

}  // namespace
}  // namespace tessaly
