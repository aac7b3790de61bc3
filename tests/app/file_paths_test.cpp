/*
 * Checks the path helpers behind titles, full paths, form names, start folders and dialog filters
 * by comparing their results with exact strings. The tests create no files; only the relative-path
 * test depends on its surroundings, through the current folder.
 */
#include "app/file_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace tessaly {
namespace {

// File names are case-sensitive: the title names the file that exists.
TEST(MainTitleText, ShowsThePathAsItIs) {
  EXPECT_EQ(MainTitleText("/forms/Invoice.tsm"), "Tessaly - /forms/Invoice.tsm");
  // The two UTF-8 bytes of the umlaut and the capitals of the extension must come through
  // unchanged.
  EXPECT_EQ(MainTitleText("/f/Formulare f\xc3\xbcr Kunden.TSM"), "Tessaly - /f/Formulare f\xc3\xbcr Kunden.TSM");
  EXPECT_EQ(MainTitleText(""), "Tessaly - Untitled");
}

TEST(FolderOf, EverythingBeforeTheLastSlash) {
  EXPECT_EQ(FolderOf("/scans/page.tif"), "/scans");
  EXPECT_EQ(FolderOf("page.tif"), "");
  // The root keeps its slash, which tells it apart from a name without a folder, where the result
  // is empty.
  EXPECT_EQ(FolderOf("/page.tif"), "/");
}

TEST(MainTitleText, LongPathIsShownWhole) {
  // The path has 305 characters and the title 315, so a cut at 255 or 260 would show.
  const std::string path = "/" + std::string(300, 'a') + ".tsm";
  EXPECT_EQ(MainTitleText(path).size(), std::string("Tessaly - ").size() + path.size());
}

TEST(QualifyPath, AbsoluteFolderKeepsTheNameAsGiven) {
  // Dot segments are resolved, but the capitals of the name stay.
  EXPECT_EQ(QualifyPath("/forms/../scans/./Page.Tif"), "/scans/Page.Tif");
  EXPECT_EQ(QualifyPath("/Order.TSM"), "/Order.TSM");
}

TEST(QualifyPath, RelativePathIsTakenFromTheCurrentFolder) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string here(cwd);
  // When the tests run in the root folder, adding another slash would make the expected path start
  // with two.
  EXPECT_EQ(QualifyPath("Form.TSM"), (here == "/" ? here : here + "/") + "Form.TSM");
  EXPECT_EQ(QualifyPath("sub/x.tsm"), (here == "/" ? here : here + "/") + "sub/x.tsm");
}

struct TsmCase {
  const char* path;
  const char* expected;
};

class FormPathWithTsmExtensionTest : public ::testing::TestWithParam<TsmCase> {};

TEST_P(FormPathWithTsmExtensionTest, ReplacesTheNamesExtension) {
  EXPECT_EQ(FormPathWithTsmExtension(GetParam().path), GetParam().expected);
}

// Only the last extension is replaced, so page.tar.pcx keeps its .tar, and a name without one
// gains .TSM.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormPathWithTsmExtensionTest,
    ::testing::Values(TsmCase{"/scans/PAGE.TIF", "/scans/PAGE.TSM"},
                      TsmCase{"/scans/page.tar.pcx", "/scans/page.tar.TSM"},
                      TsmCase{"/scans/order.tsm", "/scans/order.tsm"},     // no twin differing in case
                      TsmCase{"/scan.d/page", "/scan.d/page.TSM"},         // a dot in a folder is no extension
                      TsmCase{"page", "page.TSM"}));

TEST(FolderOfWorkPath, CutsAtTheLastSeparator) {
  EXPECT_EQ(FolderOfWorkPath("/home/u/forms/last.tsm"), "/home/u/forms");
  // A backslash separates folders here too, so work paths in drive-letter form are cut correctly.
  EXPECT_EQ(FolderOfWorkPath("C:\\FORMS\\A.TSM"), "C:\\FORMS");
  EXPECT_EQ(FolderOfWorkPath("name.tsm"), "");
  EXPECT_EQ(FolderOfWorkPath(""), "");
}

TEST(DialogFilterFromString, BarsBecomeNuls) {
  const std::string filter = DialogFilterFromString(54);
  // The length is given because the text holds NULs, at which a plain literal would end: 12
  // characters and a NUL, then 5 and a NUL, make 19.
  EXPECT_EQ(filter, std::string("Form (*.TSM)\0*.TSM\0", 19));
  const std::string open = DialogFilterFromString(55);
  EXPECT_EQ(open.find('|'), std::string::npos);
  EXPECT_EQ(open.substr(0, 10), std::string("Form file\0", 10));
  // An unknown string number gives an empty filter.
  EXPECT_EQ(DialogFilterFromString(9999), "");
}

}  // namespace
}  // namespace tessaly
