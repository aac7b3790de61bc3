/*
 * Fills {name} placeholders in field texts from the cells of a CSV record. DocumentFieldTexts
 * collects the texts, CheckMergeColumns tests their names against the header, and MergeText builds
 * the text for one row. The last two share FindPlaceholders, so they agree on what a placeholder
 * is. The check belongs before merging, since MergeText does not report unknown names.
 */
#include "output/data_merge.h"

#include <algorithm>
#include <cstring>

#include "document/field_table.h"
#include "platform/base/code_page.h"
#include "platform/base/global_memory.h"

namespace tessaly {

std::vector<Placeholder> FindPlaceholders(std::string_view text) {
  std::vector<Placeholder> found;
  size_t open = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDBCSLeadByte(static_cast<uint8_t>(c))) {
      ++i;  // the character's second byte is no brace
      continue;
    }
    if (c == '{') {
      // A later brace replaces an earlier one: "{a{b}" gives only b, and "{a" stays text.
      open = i;
    } else if (c == '}' && open != std::string_view::npos) {
      // In "x{ab}" open is 1 and i is 4, so begin is 1, end 5 (exclusive) and the name "ab". Empty
      // braces stay plain text.
      if (i > open + 1) found.push_back(Placeholder{open, i + 1, std::string(text.substr(open + 1, i - open - 1))});
      open = std::string_view::npos;
    }
  }
  return found;
}

std::optional<CsvError> CheckMergeColumns(const CsvTable& table, const std::vector<MergeFieldText>& fields) {
  for (const MergeFieldText& field : fields)
    for (const Placeholder& p : FindPlaceholders(field.text))
      if (CsvColumn(table, p.name) < 0)
        return CsvError{1, "no column \"" + p.name + "\" in the header (used in " + field.fieldName + ")"};
  return std::nullopt;
}

std::string MergeText(std::string_view text, const CsvTable& table, const CsvRecord& row) {
  std::string merged;
  size_t copied = 0;
  for (const Placeholder& p : FindPlaceholders(text)) {
    merged.append(text.substr(copied, p.begin - copied));
    const int column = CsvColumn(table, p.name);
    // An unknown column leaves nothing in its place. Cell text is not searched again, so braces in
    // the data stay.
    if (column >= 0 && size_t(column) < row.cells.size()) merged.append(row.cells[size_t(column)]);
    copied = p.end;
  }
  merged.append(text.substr(copied));
  return merged;
}

std::vector<MergeFieldText> DocumentFieldTexts() {
  std::vector<MergeFieldText> fields;
  ForEachLiveField([&](int16_t index) {
    FieldRecord record;
    if (!GetFieldAttr(index, FieldAttr::Record, &record) || record.kind != kFieldKindText) return;
    const auto* text = static_cast<const char*>(GlobalLock(record.dataHandle));
    if (!text) return;
    // The length stops at the first zero byte or the block's end, and a negative one counts as 0.
    const size_t length = std::min<size_t>(size_t(std::max<int16_t>(record.textLength, 0)),
                                           strnlen(text, GlobalSize(record.dataHandle)));
    fields.push_back(MergeFieldText{std::string(FieldName(record)), std::string(text, length)});
    GlobalUnlock(record.dataHandle);
  });
  return fields;
}

}  // namespace tessaly
