/*
 * Runs the tool's detect command as a child process and compares its output and exit status with
 * fixed text or with DetectFieldBox called directly. A page is drawn in memory and written to the
 * fixture's folder as an image file, then Detect hands that path to the tool; one test reads the
 * bundled form instead. The grid tests hold only while the page in memory and the file show the
 * same pixels.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "resources/samples/mono_page.h"
#include "tests/support/image_fixtures.h"
#include "tools/box_detection.h"

namespace tessaly {
namespace {

using imagetest::ImageFixture;

struct Output {
  // Stays -1 when the pipe can't be opened or the tool is ended by a signal, so neither can pass
  // for an exit status.
  int status = -1;
  std::string out;
};

// Runs tessaly-cli detect with `args`, keeping what it prints on stdout.
Output Detect(const std::vector<std::string>& args) {
  std::string command = std::string("'") + TESSALY_CLI_PATH + "' detect";
  // The quotes make the shell pass a path with spaces as one argument.
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>/dev/null";
  Output result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  // Output longer than the buffer arrives in pieces, and all of it is gathered before pclose waits
  // for the child.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, from which the exit code must be unpacked.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A box at (100..250, 100..160) and a rule at y = 400 from 100 to 400.
MonoPage BoxAndRule() {
  MonoPage page = MakeBlankPage(800, 600);
  Frame(page, 100, 100, 250, 160, 1);
  HorizontalLine(page, 100, 400, 400, 1);
  return page;
}

TEST_F(ImageFixture, DetectPrintsKindAndRectangleForEveryImageKind) {
  const MonoPage page = BoxAndRule();
  imagetest::Spit(folder + "p.tif", imagetest::SimpleTiff(page));
  imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(page));
  imagetest::Spit(folder + "p.bmp", imagetest::SimpleBmp(page));
  for (const char* name : {"p.tif", "p.pcx", "p.bmp"}) {
    SCOPED_TRACE(name);
    // The point lies inside the frame, and the rectangle is one pixel within its lines: 100 and
    // 250 give 101 and 249, 100 and 160 give 101 and 159.
    EXPECT_EQ(Detect({folder + name, "200", "130"}).out, "2 101 101 249 159\n");
    // The point is 20 rows above the rule, whose own row, 400, is the bottom of the rectangle.
    EXPECT_EQ(Detect({folder + name, "250", "380"}).out, "1 99 350 302 400\n");
    const Output none = Detect({folder + name, "600", "300"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "0\n");
  }
}

TEST_F(ImageFixture, DetectJson) {
  imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(BoxAndRule()));
  EXPECT_EQ(Detect({folder + "p.pcx", "200", "130", "--json"}).out,
            "{\"kind\":2,\"left\":101,\"top\":101,\"right\":249,\"bottom\":159}\n");
  // The option may also come before the coordinates, and without a hit the rectangle's keys are
  // left out.
  EXPECT_EQ(Detect({folder + "p.pcx", "--json", "600", "300"}).out, "{\"kind\":0}\n");
}

TEST_F(ImageFixture, DetectAcceptsPointsOutsideThePage) {
  imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(BoxAndRule()));
  // (799, 599) is the last pixel and (800, 600) the first point past it; the last two pairs are
  // the limits of int16_t.
  for (const auto& [x, y] : std::vector<std::pair<std::string, std::string>>{
           {"-1", "-1"}, {"0", "0"}, {"799", "599"}, {"800", "600"}, {"-32768", "32767"}, {"32767", "-32768"}}) {
    const Output result = Detect({folder + "p.pcx", x, y});
    EXPECT_EQ(result.status, 0) << x << "," << y;
    EXPECT_EQ(result.out, "0\n") << x << "," << y;
  }
}

TEST_F(ImageFixture, DetectGridListsTheHitsAndSums) {
  const MonoPage page = BoxAndRule();
  imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(page));
  const Output result = Detect({folder + "p.pcx", "--grid", "25"});
  ASSERT_EQ(result.status, 0);
  std::ostringstream expected;
  long kinds[3] = {}, points = 0;
  // A step of 25 gives 24 rows of 32 points, 768 in all, listed row by row as the tool must print
  // them.
  for (int32_t y = 0; y < 600; y += 25)
    for (int32_t x = 0; x < 800; x += 25) {
      RECT r;
      const BoxKind kind = DetectFieldBox(page.view(), 599, POINT{int16_t(x), int16_t(y)}, r);
      ++points, ++kinds[kind];
      if (kind) expected << x << ' ' << y << ' ' << kind << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
    }
  // Without hits of both kinds the comparison below would prove little.
  ASSERT_GT(kinds[kClosedBox], 0);
  ASSERT_GT(kinds[kUnderlineField], 0);
  expected << "summary: points " << points << ", kind 0: " << kinds[0] << ", kind 1: " << kinds[1]
           << ", kind 2: " << kinds[2] << ", ";
  ASSERT_GE(result.out.size(), expected.str().size());
  EXPECT_EQ(result.out.substr(0, expected.str().size()), expected.str());
  // The time differs from run to run, so only its unit is looked for, after the part that must
  // match exactly.
  EXPECT_NE(result.out.find(" microseconds per detection\n", expected.str().size()), std::string::npos);
}

TEST_F(ImageFixture, DetectOnAFormUsesItsPageImage) {
  // The bundled sample form is MakeSampleForm(300) with no fields.
  const std::string form = std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.TSM";
  const MonoPage page = MakeSampleForm(300);
  const Output result = Detect({form, "--grid", "101"});
  ASSERT_EQ(result.status, 0);
  std::istringstream lines(result.out);
  int checked = 0;
  // Lines before the summary are hits, each checked against a direct call at the same point.
  for (std::string line; std::getline(lines, line) && line.rfind("summary", 0) != 0; ++checked) {
    std::istringstream fields(line);
    int x, y, kind, left, top, right, bottom;
    ASSERT_TRUE(fields >> x >> y >> kind >> left >> top >> right >> bottom) << line;
    RECT r;
    ASSERT_EQ(DetectFieldBox(page.view(), int16_t(page.height - 1), POINT{int16_t(x), int16_t(y)}, r), kind) << line;
    EXPECT_EQ(r, (RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)})) << line;
  }
  // Keeps the test from passing when the loop saw few lines or none.
  EXPECT_GT(checked, 50);
}

TEST_F(ImageFixture, DetectUsageAndLoadErrors) {
  imagetest::Spit(folder + "p.pcx", imagetest::SimplePcx(BoxAndRule()));
  // Bad arguments give status 2, even with a readable image; 40000 is a number but exceeds
  // int16_t. A file that can't be loaded gives 1.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {},
           {folder + "p.pcx"},
           {folder + "p.pcx", "200"},
           {folder + "p.pcx", "200", "x"},
           {folder + "p.pcx", "200", "40000"},
           {folder + "p.pcx", "--grid", "0"},
           {folder + "p.pcx", "--grid"},
           {folder + "p.pcx", "1", "2", "3"}}) {
    EXPECT_EQ(Detect(args).status, 2) << args.size();
  }
  const Output missing = Detect({folder + "missing.pcx", "1", "1"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
}

}  // namespace
}  // namespace tessaly
