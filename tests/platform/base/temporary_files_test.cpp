// Temporary files of writers that are gone are removed; those of live
// writers, journals, backups and the user's own files are not.
#include "platform/base/temporary_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/form_fixture.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using testing::WriteAll;

TEST(TemporaryFiles, TheWriterPidIsReadFromEachKindOfName) {
  struct Case {
    const char* name;
    int pid;
  };
  const Case cases[] = {
      {".tessaly-save-4242-a1B2c3.tmp", 4242},
      {".tessaly-save-4242-7.tmp", 4242},  // the older counter form
      {".tessaly-save-17-a1B2c3.journal", 17},
      {".tessaly-save-17-a1B2c3.bak", 17},
      {".tessaly-31337-Xy12ab", 31337},
      {"win.ini.tmp999", 999},
      {".tessaly-save--a1B2c3.tmp", 0},
      {".tessaly-save-12", 0},
      {".tessaly-x12-abcdef", 0},
      {".tessaly-12-abc", 0},  // not six characters
      {".tessaly-XXXXXX", 0},  // no pid: nobody can tell whether it is in use
      {"win.ini.tmp", 0},
      {"win.ini.tmp12x", 0},
      {"report.tmp123", 0},
      {"FORM.TSM", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TemporaryWriterPid(c.name), c.pid) << c.name;
  EXPECT_EQ(TemporaryWriterPid("settings.ini.tmp55", "settings.ini"), 55);
  EXPECT_EQ(TemporaryWriterPid("win.ini.tmp55", "settings.ini"), 0);
}

TEST(TemporaryFiles, OnlyFilesOfWritersThatAreGoneAreRemoved) {
  const std::string folder = testing::ScratchFolder();
  ASSERT_FALSE(folder.empty());
  const std::string dead = std::to_string(testing::DeadPid());
  const std::string live = std::to_string(::getpid());
  const std::string parent = std::to_string(::getppid());
  const std::vector<std::string> gone = {".tessaly-save-" + dead + "-a1B2c3.tmp", ".tessaly-save-" + dead + "-9.tmp",
                                         ".tessaly-" + dead + "-Qw12er", "win.ini.tmp" + dead};
  const std::vector<std::string> kept = {
      ".tessaly-save-" + live + "-a1B2c3.tmp",   // this process writes it
      ".tessaly-" + parent + "-Qw12er",          // so may the parent
      ".tessaly-save-" + dead + "-a1B2c3.journal",  // read by recovery first
      ".tessaly-save-" + dead + "-a1B2c3.bak",      // its journal decides
      ".tessaly-XXXXXX", "report.tmp" + dead, "FORM.TSM", "FORM.FIM"};
  for (const auto& name : gone) WriteAll(folder + name, {'x'});
  for (const auto& name : kept) WriteAll(folder + name, {'x'});
  RemoveLeftTemporaries(folder);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(imagetest::FolderEntries(folder), expected);
}

// A pid in the name that names no process here (another pid namespace, say)
// while the writer still holds its lock: the file stays.
TEST(TemporaryFiles, ALockedFileStaysWhateverItsPid) {
  const std::string folder = testing::ScratchFolder();
  const std::string name = folder + ".tessaly-save-" + std::to_string(testing::DeadPid()) + "-a1B2c3.tmp";
  File holder;
  ASSERT_TRUE(holder.createNew(name));
  ASSERT_TRUE(holder.tryLock());
  RemoveLeftTemporaries(folder);
  EXPECT_TRUE(std::filesystem::exists(name));
  holder.close();
  RemoveLeftTemporaries(folder);
  EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(TemporaryFiles, ANewTemporaryCarriesThisPidAndIsPrivateAndLocked) {
  const std::string folder = testing::ScratchFolder();
  File file;
  const std::string path = CreateTemporary(folder, TemporaryKind::Save, kStagedSuffix, file);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(TemporaryWriterPid(std::string(FileNamePart(path))), ::getpid());
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
  File other;
  ASSERT_TRUE(other.openForRead(path));
  EXPECT_FALSE(other.tryLock());
  File cli;
  const std::string cliPath = CreateTemporary(folder, TemporaryKind::Cli, "", cli);
  EXPECT_EQ(TemporaryWriterPid(std::string(FileNamePart(cliPath))), ::getpid()) << cliPath;
}

}  // namespace
}  // namespace tessaly
