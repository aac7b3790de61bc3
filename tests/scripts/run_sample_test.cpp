// `make run` as a user meets it: a copy of the sample in the user's data
// folder (never the tracked file), and one line when there is no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace tessaly {
namespace {

namespace fs = std::filesystem;

struct ShellRun {
  int status = -1;
  std::string output;
};

// Runs `command` with sh, stderr joined to stdout.
ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RunSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TESSALY_TEST_TMP");
    home_ = fs::path(tmp ? tmp : "/tmp") / ("run-sample-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  // The script with a stand-in program that prints the file it is given.
  ShellRun RunSample(const std::string& environment) const {
    return Shell("cd " + std::string(TESSALY_SOURCE_DIR) + " && env " + environment + " HOME=" + home_.string() +
                 " scripts/run-sample /bin/echo");
  }

  fs::path home_;
  const fs::path tracked_ = fs::path(TESSALY_SOURCE_DIR) / "resources/samples";
};

TEST_F(RunSampleTest, OpensACopyInTheUsersDataFolder) {
  const std::string trackedBefore = Bytes(tracked_ / "sample.TSM");
  const fs::path data = home_ / "data";
  const ShellRun run = RunSample("XDG_DATA_HOME=" + data.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path copy = data / "tessaly/samples/sample.TSM";
  EXPECT_EQ(run.output, copy.string() + "\n");
  EXPECT_EQ(Bytes(copy), trackedBefore);
  EXPECT_EQ(Bytes(data / "tessaly/samples/sample.FIM"), Bytes(tracked_ / "sample.FIM"));
  // The user's work in the copy is kept by the next run; the tracked file
  // never changes.
  std::ofstream(copy, std::ios::app) << "work";
  ASSERT_EQ(RunSample("XDG_DATA_HOME=" + data.string()).status, 0);
  EXPECT_EQ(Bytes(copy), trackedBefore + "work");
  EXPECT_EQ(Bytes(tracked_ / "sample.TSM"), trackedBefore);
}

TEST_F(RunSampleTest, WithoutADataHomeTheCopyGoesUnderHome) {
  const ShellRun run = RunSample("-u XDG_DATA_HOME");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, (home_ / ".local/share/tessaly/samples/sample.TSM").string() + "\n");
}

// Before anything is installed or built: one line, and how to go on.
TEST(MakeRun, WithoutADisplaySaysSoInOneLine) {
  const ShellRun run = Shell("cd " + std::string(TESSALY_SOURCE_DIR) +
                        " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM make -s run BUILD=/nonexistent");
  EXPECT_NE(run.status, 0);
  ASSERT_FALSE(run.output.empty());
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;  // one line
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("xvfb-run make run"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tessaly
