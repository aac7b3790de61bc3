/*
 * Fills {column} placeholders from one row of a small table built in memory, and checks that
 * unknown columns are reported and that brace detection follows the current code page. No CSV text
 * is parsed here, so Table supplies the line number itself.
 */
#include "output/data_merge.h"

#include <gtest/gtest.h>

#include "platform/base/code_page.h"

namespace tessaly {
namespace {

CsvTable Table() {
  CsvTable t;
  t.header = {"Name", "City", "Zip"};
  t.rows = {CsvRecord{2, {"Jane Doe", "Springfield", "12345"}}};
  return t;
}

TEST(DataMerge, PlaceholdersAreReplacedByTheRowsCells) {
  const CsvTable t = Table();
  EXPECT_EQ(MergeText("{Name}", t, t.rows[0]), "Jane Doe");
  EXPECT_EQ(MergeText("{Zip} {City}!", t, t.rows[0]), "12345 Springfield!");
  EXPECT_EQ(MergeText("no placeholder", t, t.rows[0]), "no placeholder");
  // Empty braces and an unclosed brace are ordinary text. With doubled braces only the inner pair
  // is replaced, and the outer pair stays.
  EXPECT_EQ(MergeText("{} and {", t, t.rows[0]), "{} and {");
  EXPECT_EQ(FindPlaceholders("{First Name}").front().name, "First Name");
  EXPECT_EQ(MergeText("{{Name}}", t, t.rows[0]), "{Jane Doe}");
}

TEST(DataMerge, AnUnknownColumnIsAnErrorOnTheHeaderLine) {
  const CsvTable t = Table();
  EXPECT_FALSE(CheckMergeColumns(t, {{"FIELD1", "{Name}"}, {"FIELD2", "plain"}}));
  // Names match by case, so {name} does not find the column Name.
  const auto error = CheckMergeColumns(t, {{"FIELD1", "{Name}"}, {"FIELD2", "{name}"}});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 1);
  EXPECT_NE(error->text.find("\"name\""), std::string::npos);
  EXPECT_NE(error->text.find("FIELD2"), std::string::npos);
}

TEST(DataMerge, TheSecondByteOfATwoByteCharacterIsNoBrace) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  // 0x81 0x7B is one Shift-JIS character whose second byte is '{'.
  const auto found = FindPlaceholders("\x81{Name}");
  // The code page is global, so it is restored before the expectations and for later tests; the
  // same bytes then give one placeholder.
  SetAnsiCodePage(1252);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(FindPlaceholders("\x81{Name}").size(), 1u);  // in 1252 it is a brace
}

}  // namespace
}  // namespace tessaly
