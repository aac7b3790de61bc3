// Reading the data of a merge: a CSV file as RFC 4180 describes it (cells
// separated by commas, records by line breaks, quoted cells that may hold
// commas, quotes written twice and line breaks), in UTF-8 with or without a
// byte-order mark, its first record the header naming the columns. Cells
// come out in the program's code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

struct CsvRecord {
  int line = 0;                     // the file line the record starts on (1 = first)
  std::vector<std::string> cells;   // code-page bytes
};

struct CsvTable {
  std::vector<std::string> header;  // column names, code-page bytes
  std::vector<CsvRecord> rows;      // the data records after the header
};

// What is wrong with a file, and on which line.
struct CsvError {
  int line = 0;
  std::string text;
};

struct CsvReadResult {
  std::optional<CsvTable> table;   // set on success
  CsvError error;                  // otherwise
};

// Reads the whole file's bytes. Fails, naming the line, for bytes that are
// not UTF-8, a character the code page cannot hold, a quote inside an
// unquoted cell or text after a closing quote, a quoted cell still open at
// the end, an empty file, a header naming a column twice, and a record with
// another number of cells than the header. Line breaks are CR LF, LF or CR;
// a line break at the end of the file ends the last record and opens none.
CsvReadResult ReadCsv(std::string_view bytes);

// The column of a name in the header, or -1.
int CsvColumn(const CsvTable& table, std::string_view name);

}  // namespace tessaly
