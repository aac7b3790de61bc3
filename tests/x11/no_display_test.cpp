// The program with no display to show its window on: one line that says
// so and how to go on, not Qt's abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/x11/desktop.h"

namespace tessaly::test {
namespace {

// A display number nobody serves.
std::string UnusedDisplay() {
  for (int n = 900; n < 1000; ++n) {
    // An X server normally marks its display number with a socket and a lock file, and either can
    // be there alone, so a number counts as free only when both are missing: with X900 there and
    // nothing for 901, the result is ":901".
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
      return ":" + std::to_string(n);
    }
  }
  return ":999";
}

std::string Output(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct NoDisplayCase {
  const char* name;
  bool displaySet;
  const char* says;
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLine) {
  ScratchHome home("nodisplay");
  std::map<std::string, std::string> env = home.Environment(GetParam().displaySet ? UnusedDisplay() : "");
  const std::string log = home.path() + "/out.log";
  ChildProcess program({ProgramPath(), home.CopySample("forms")}, env, log);
  // A program that still runs after 20 seconds or dies by a signal, as in an abort, gives -1 here,
  // so 1 means it ended by itself.
  EXPECT_EQ(program.WaitForExit(20000), 1);
  const std::string out = Output(log);
  // This has to come before the newline check: for empty output find gives npos and size() - 1
  // wraps round to the same value, so the two would compare equal.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
  EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
  EXPECT_NE(out.find("xvfb-run"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    ::testing::Values(NoDisplayCase{"NoneNamed", false, "no display"},
                      NoDisplayCase{"UnreachableDisplay", true, "cannot reach the display"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaly::test
