// Filling field texts from a data row: in a field's text every {COLUMN}
// (a column name of the header between braces) becomes that row's cell; a
// text without placeholders prints as it is. Texts and names are code-page
// bytes; the second byte of a two-byte character never opens or closes a
// placeholder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/csv_table.h"

namespace tessaly {

struct Placeholder {
  size_t begin = 0;  // the '{'
  size_t end = 0;    // one past the '}'
  std::string name;  // between them, at least one byte, no brace
};

std::vector<Placeholder> FindPlaceholders(std::string_view text);

struct MergeFieldText {
  std::string fieldName;  // shown in errors
  std::string text;
};

// The first placeholder naming no column of the header, as an error on the
// header's line; nothing when every placeholder names a column.
std::optional<CsvError> CheckMergeColumns(const CsvTable& table, const std::vector<MergeFieldText>& fields);

// The text with its placeholders replaced by the row's cells. Every
// placeholder must name a column (CheckMergeColumns).
std::string MergeText(std::string_view text, const CsvTable& table, const CsvRecord& row);

// The live text fields of the open form with their texts, for the check.
std::vector<MergeFieldText> DocumentFieldTexts();

}  // namespace tessaly
