/*
 * Parses CSV bytes in one forward pass with a shared position and line counter, then checks the
 * records against the header. ReadCsv trims the input and runs a CsvParser, which converts each
 * cell as soon as it is split off. The first error ends the work and is returned with its line and
 * no table. CsvColumn looks up columns by name in a finished table.
 */
#include "output/csv_table.h"

#include "platform/base/utf8_text.h"

namespace tessaly {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvParser {
public:
  explicit CsvParser(std::string_view bytes) : text_(bytes) {}

  CsvReadResult run() {
    CsvReadResult result;
    std::vector<CsvRecord> records;
    while (!atEnd()) {
      CsvRecord record;
      if (!readRecord(record)) {
        result.error = error_;
        return result;
      }
      records.push_back(std::move(record));
    }
    if (records.empty()) return fail(result, 1, "the file is empty: a header row naming the columns is needed");
    CsvTable table;
    table.header = std::move(records.front().cells);
    // Names are compared after conversion, byte for byte, so "Name" and "name" are two columns.
    for (size_t i = 0; i < table.header.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (table.header[i] == table.header[j])
          return fail(result, records.front().line, "the header names the column \"" + table.header[i] + "\" twice");
    for (size_t r = 1; r < records.size(); ++r) {
      // A blank line between records is a record of one empty cell, so it fails here unless the
      // header has one column.
      if (records[r].cells.size() != table.header.size())
        return fail(result, records[r].line,
                    "the record has " + std::to_string(records[r].cells.size()) + " cells, the header " +
                        std::to_string(table.header.size()));
      table.rows.push_back(std::move(records[r]));
    }
    result.table = std::move(table);
    return result;
  }

private:
  static CsvReadResult& fail(CsvReadResult& result, int line, std::string text) {
    result.error = CsvError{line, std::move(text)};
    return result;
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  bool isLineBreak() const { return !atEnd() && (peek() == '\n' || peek() == '\r'); }
  // Needs isLineBreak() to be true. CR LF moves two bytes but counts as one line.
  void skipLineBreak() {
    if (peek() == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  bool readRecord(CsvRecord& record) {
    record.line = line_;
    for (;;) {
      std::string raw;
      // Kept before reading, because a quoted cell with line breaks moves line_ on.
      const int cellLine = line_;
      if (!readCell(raw)) return false;
      std::string cell;
      if (!convert(raw, cellLine, cell)) return false;
      record.cells.push_back(std::move(cell));
      if (atEnd()) return true;
      if (isLineBreak()) {
        skipLineBreak();
        return true;
      }
      // Another cell must follow, even at the end of the text: a,b, gives three cells, the last
      // empty.
      ++pos_;  // the comma
    }
  }

  // Stops on the comma or line break without consuming it; readRecord decides from it whether the
  // record goes on.
  bool readCell(std::string& cell) {
    if (atEnd() || peek() != '"') {
      while (!atEnd() && peek() != ',' && !isLineBreak()) {
        if (peek() == '"') return setError(line_, "a quote inside a cell that does not begin with one");
        cell.push_back(text_[pos_++]);
      }
      return true;
    }
    const int openedOn = line_;
    ++pos_;
    for (;;) {
      if (atEnd()) return setError(openedOn, "a quoted cell is not closed");
      if (peek() == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          cell.push_back('"');
          pos_ += 2;
          continue;
        }
        ++pos_;
        if (!atEnd() && peek() != ',' && !isLineBreak()) return setError(line_, "text after a closing quote");
        return true;
      }
      if (isLineBreak()) {
        // A line break inside quotes is part of the cell, as CR LF or LF as written.
        if (peek() == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') cell.push_back(text_[pos_++]);
        cell.push_back(text_[pos_++]);
        ++line_;
        continue;
      }
      cell.push_back(text_[pos_++]);
    }
  }

  // Runs after splitting: in UTF-8 no byte of a longer character equals a comma, quote or line
  // break, so the split cannot cut one in two.
  bool convert(const std::string& raw, int line, std::string& out) {
    CodePageText text = Utf8ToCodePage(raw);
    if (!text.bytes) return setError(line, std::move(text.problem));
    out = std::move(*text.bytes);
    return true;
  }

  bool setError(int line, std::string text) {
    error_ = CsvError{line, std::move(text)};
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  CsvError error_;
};

}  // namespace

CsvReadResult ReadCsv(std::string_view bytes) {
  // Left in place, the mark would become part of the first column's name.
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  // Blank lines at the end are no records.
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  return CsvParser(bytes).run();
}

int CsvColumn(const CsvTable& table, std::string_view name) {
  for (size_t i = 0; i < table.header.size(); ++i)
    if (table.header[i] == name) return int(i);
  return -1;
}

}  // namespace tessaly
