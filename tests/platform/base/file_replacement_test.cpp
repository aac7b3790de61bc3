// Replacing one file or a pair: a process killed at any step, or a rename
// that fails, leaves the old pair or the new pair after recovery, and no
// temporary behind.
#include "platform/base/file_replacement.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/form_fixture.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using testing::ReadAll;
using testing::WriteAll;

constexpr int kLastStep = 6;

std::string Text(const std::string& path) {
  std::vector<uint8_t> bytes = ReadAll(path);
  return std::string(bytes.begin(), bytes.end());
}

bool Stage(const std::string& target, const std::string& text, StagedFile& staged) {
  return StageFile(target, staged) && staged.file.write(text.data(), text.size()) == text.size() &&
         SealStagedFile(staged);
}

// Stages and places the pair "P <text>" / "S <text>".
bool ReplacePair(const std::string& primary, const std::string& secondary, const std::string& text) {
  StagedFile p, s;
  if (!Stage(primary, "P " + text, p) || !Stage(secondary, "S " + text, s)) return false;
  return PlaceFilePair(s, p);
}

class FileReplacementTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = testing::ScratchFolder();
    ASSERT_FALSE(folder.empty());
    primary = folder + "FORM.TSM";
    secondary = folder + "FORM.FIM";
  }
  void TearDown() override { SetReplacementProbe(nullptr); }
  // The pair as a reader sees it after recovery: "old", "new", "none", or
  // what mix it is.
  std::string PairState() {
    TidyFolder(folder);
    bool p = std::filesystem::exists(primary), s = std::filesystem::exists(secondary);
    if (!p && !s) return "none";
    std::string pt = p ? Text(primary) : "-", st = s ? Text(secondary) : "-";
    if (pt == "P old" && st == "S old") return "old";
    if (pt == "P new" && st == "S new") return "new";
    return "mix: " + pt + " / " + st;
  }
  std::string folder, primary, secondary;
};

// Every step of a pair replacement, with and without an old pair: after the
// kill and the next open's recovery, the old pair or the new one and
// nothing else.
TEST_F(FileReplacementTest, AKillAtAnyStepLeavesTheOldOrTheNewPair) {
  for (bool oldPairThere : {true, false}) {
    for (int step = 1; step <= kLastStep; ++step) {
      SCOPED_TRACE("old pair " + std::to_string(oldPairThere) + ", killed at step " + std::to_string(step));
      std::filesystem::remove_all(folder);
      std::filesystem::create_directory(folder);
      if (oldPairThere) {
        ASSERT_TRUE(ReplacePair(primary, secondary, "old"));
      }
      int status = testing::RunInChild([&] {
        testing::KillAtStep::step = step;
        SetReplacementProbe(testing::KillAtStep::probe);
        ReplacePair(primary, secondary, "new");
      });
      ASSERT_TRUE(WIFSIGNALED(status));
      const std::string state = PairState();
      // Up to the secondary's rename the old pair stands; from the primary's on, the new one.
      const bool committed = step >= 4;
      EXPECT_EQ(state, committed ? "new" : (oldPairThere ? "old" : "none"));
      std::vector<std::string> expected;
      if (committed || oldPairThere) expected = {"FORM.FIM", "FORM.TSM"};
      EXPECT_EQ(imagetest::FolderEntries(folder), expected);
    }
  }
}

// The primary's rename fails (a folder took its name): the secondary,
// already replaced, is put back at once.
TEST_F(FileReplacementTest, AFailedCommitPutsTheOldSecondaryBack) {
  ASSERT_TRUE(ReplacePair(primary, secondary, "old"));
  const std::string blocked = folder + "BLOCKED.TSM";
  std::filesystem::create_directories(blocked + "/inside");
  StagedFile p, s;
  ASSERT_TRUE(Stage(blocked, "P new", p));
  ASSERT_TRUE(Stage(secondary, "S new", s));
  EXPECT_FALSE(PlaceFilePair(s, p));
  EXPECT_EQ(Text(secondary), "S old");
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"BLOCKED.TSM", "FORM.FIM", "FORM.TSM"}));
  // A secondary that did not exist before is removed again.
  std::filesystem::remove(secondary);
  StagedFile p2, s2;
  ASSERT_TRUE(Stage(blocked, "P new", p2));
  ASSERT_TRUE(Stage(secondary, "S new", s2));
  EXPECT_FALSE(PlaceFilePair(s2, p2));
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"BLOCKED.TSM", "FORM.TSM"}));
}

// Another process putting files in place in the folder: this one waits for
// it, so two saves of one pair never interleave their renames.
TEST_F(FileReplacementTest, PlacingWaitsWhileAnotherProcessPlacesInTheFolder) {
  ASSERT_TRUE(ReplacePair(primary, secondary, "old"));
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folderFd, 0);
  ASSERT_EQ(::flock(folderFd, LOCK_EX), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(folderFd);
    ::_exit(ReplacePair(primary, secondary, "new") ? 0 : 1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Text(primary), "P old");
  EXPECT_EQ(Text(secondary), "S old");
  ::close(folderFd);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(PairState(), "new");
}

TEST_F(FileReplacementTest, AJournalOfALiveWriterIsLeftAlone) {
  ASSERT_TRUE(ReplacePair(primary, secondary, "old"));
  const std::string journal = folder + ".tessaly-save-" + std::to_string(::getpid()) + "-a1B2c3.journal";
  WriteAll(journal, {'T', 'S', 'J', '1'});
  TidyFolder(folder);
  EXPECT_TRUE(std::filesystem::exists(journal));
}

// A writer killed while writing its journal had renamed nothing yet.
TEST_F(FileReplacementTest, AJournalCutShortIsRemovedAndThePairKept) {
  ASSERT_TRUE(ReplacePair(primary, secondary, "old"));
  const std::string dead = std::to_string(testing::DeadPid());
  WriteAll(folder + ".tessaly-save-" + dead + "-a1B2c3.journal", {'T', 'S', 'J', '1', 1, 2, 3});
  WriteAll(folder + ".tessaly-save-" + dead + "-a1B2c3.tmp", {'P'});
  EXPECT_EQ(PairState(), "old");
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"FORM.FIM", "FORM.TSM"}));
}

// The secondary lies in another folder (its name is a link there): the
// journal beside the primary names it by its full path.
TEST_F(FileReplacementTest, ASecondaryInAnotherFolderIsRecoveredToo) {
  const std::string elsewhere = testing::ScratchFolder();
  const std::string image = elsewhere + "IMAGE.PCX";
  for (int step = 1; step <= kLastStep; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    StagedFile p, s;
    ASSERT_TRUE(Stage(primary, "P old", p));
    ASSERT_TRUE(Stage(image, "S old", s));
    ASSERT_TRUE(PlaceFilePair(s, p));
    int status = testing::RunInChild([&] {
      testing::KillAtStep::step = step;
      SetReplacementProbe(testing::KillAtStep::probe);
      ReplacePair(primary, image, "new");
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    TidyFolder(folder);
    TidyFolder(elsewhere);
    const std::string expected = step >= 4 ? "new" : "old";
    EXPECT_EQ(Text(primary), "P " + expected);
    EXPECT_EQ(Text(image), "S " + expected);
    EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"FORM.TSM"}));
    EXPECT_EQ(imagetest::FolderEntries(elsewhere), (std::vector<std::string>{"IMAGE.PCX"}));
  }
}

TEST_F(FileReplacementTest, AReplacedFileKeepsItsModeOwnerAndGroup) {
  WriteAll(primary, {'o'});
  ASSERT_EQ(::chmod(primary.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(primary.c_str(), 1234, 5678), 0);
  }
  StagedFile staged;
  ASSERT_TRUE(Stage(primary, "new", staged));
  ASSERT_TRUE(PlaceFile(staged));
  struct stat st;
  ASSERT_EQ(::stat(primary.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
  }
  EXPECT_EQ(Text(primary), "new");
  EXPECT_EQ(imagetest::FolderEntries(folder), (std::vector<std::string>{"FORM.TSM"}));
}

TEST_F(FileReplacementTest, ANewFileTakesTheFallbacksAccessOrTheUsualMode) {
  WriteAll(primary, {'o'});
  ASSERT_EQ(::chmod(primary.c_str(), 0604), 0);
  StagedFile image;
  ASSERT_TRUE(StageFile(secondary, image));
  ASSERT_TRUE(SealStagedFile(image, primary));
  ASSERT_TRUE(PlaceFile(image));
  EXPECT_EQ(std::filesystem::status(secondary).permissions(), std::filesystem::perms(0604));
  const mode_t mask = ::umask(022);
  StagedFile plain;
  ASSERT_TRUE(StageFile(folder + "NEW.TSM", plain));
  ASSERT_TRUE(SealStagedFile(plain));
  ASSERT_TRUE(PlaceFile(plain));
  ::umask(mask);
  EXPECT_EQ(std::filesystem::status(folder + "NEW.TSM").permissions(), std::filesystem::perms(0644));
}

}  // namespace
}  // namespace tessaly
