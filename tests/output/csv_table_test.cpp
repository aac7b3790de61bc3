#include "output/csv_table.h"

#include <gtest/gtest.h>

#include "platform/base/code_page.h"

namespace tessaly {
namespace {

using Cells = std::vector<std::string>;

CsvTable Read(std::string_view text) {
  CsvReadResult result = ReadCsv(text);
  EXPECT_TRUE(result.table) << "line " << result.error.line << ": " << result.error.text;
  // The failed expectation does not stop the test, so an empty table is returned; a caller that
  // indexes rows should assert their number first.
  return result.table ? *result.table : CsvTable{};
}

CsvError Fails(std::string_view text) {
  CsvReadResult result = ReadCsv(text);
  EXPECT_FALSE(result.table);
  return result.error;
}

TEST(CsvTable, QuotedCellsHoldCommasQuotesAndLineBreaks) {
  const CsvTable t = Read("name,address\r\n\"Doe, Jane\",\"12 \"\"Elm\"\" St\r\nSpringfield\"\r\nBob,\r\n");
  EXPECT_EQ(t.header, (Cells{"name", "address"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].cells, (Cells{"Doe, Jane", "12 \"Elm\" St\r\nSpringfield"}));
  EXPECT_EQ(t.rows[0].line, 2);
  EXPECT_EQ(t.rows[1].cells, (Cells{"Bob", ""}));
  EXPECT_EQ(t.rows[1].line, 4);  // the quoted line break counts as a line
}

TEST(CsvTable, LineFeedsCarriageReturnsAndAMissingLastBreakAllEndRecords) {
  EXPECT_EQ(Read("a\nx\ny").rows.size(), 2u);
  EXPECT_EQ(Read("a\rx\ry\r").rows.size(), 2u);
  EXPECT_EQ(Read("a,b\n1,2\n\n\n").rows.size(), 1u);  // blank lines at the end are no records
  EXPECT_EQ(Read("only,a,header\n").rows.size(), 0u);
}

TEST(CsvTable, Utf8BecomesTheCodePageWithOrWithoutAByteOrderMark) {
  // The expected bytes hold for code page 1252 only: there C3 A9 becomes E9 and E2 82 AC becomes
  // 80.
  ASSERT_EQ(AnsiCodePage(), 1252);
  const CsvTable t = Read("\xEF\xBB\xBFNom,Ville\nJos\xC3\xA9,K\xC3\xB6ln \xE2\x82\xAC\n");
  EXPECT_EQ(t.header[0], "Nom");
  EXPECT_EQ(t.rows[0].cells, (Cells{"Jos\xE9", "K\xF6ln \x80"}));
}

struct BadCase {
  const char* text;
  int line;
  const char* says;
};

TEST(CsvTable, ErrorsNameTheLine) {
  const BadCase cases[] = {
      {"a,b\n1,2\n3\n", 3, "1 cells"},
      {"a,b\n1,2,3\n", 2, "3 cells"},
      {"a\n\"open\nstill open\n", 2, "not closed"},
      {"a\nx\"y\n", 2, "quote"},
      {"a\n\"x\"y\n", 2, "after a closing quote"},
      {"a,a\n", 1, "twice"},
      {"a\n\xC3\n", 2, "UTF-8"},
      {"a\n\xC0\xAF\n", 2, "UTF-8"},          // an overlong form
      {"a\n\xED\xA0\x80\n", 2, "UTF-8"},      // a surrogate
      {"a\nok\n\xE4\xB8\xAD\n", 3, "U+4E2D"},  // not in code page 1252
      {"", 1, "empty"},
  };
  for (const BadCase& c : cases) {
    const CsvError e = Fails(c.text);
    EXPECT_EQ(e.line, c.line) << c.text;
    // Only a fragment is searched for, so the rest of the message may be reworded without breaking
    // the test.
    EXPECT_NE(e.text.find(c.says), std::string::npos) << c.text << " -> " << e.text;
  }
}

TEST(CsvTable, ColumnsAreFoundByExactName) {
  const CsvTable t = Read("Name,City\n");
  // Columns count from 0, and -1 means that no header cell matches.
  EXPECT_EQ(CsvColumn(t, "City"), 1);
  EXPECT_EQ(CsvColumn(t, "city"), -1);
}

}  // namespace
}  // namespace tessaly
