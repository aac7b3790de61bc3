/*
 * Prints a page per data row by writing the merged texts into the document's own fields,
 * rendering, and putting the originals back. The fields with placeholders are collected once; then
 * ApplyRow, RenderPage and RestoreField run in that order for each row, so every row starts from
 * the form's text. The original text blocks are kept during the swap, and each row's temporary
 * block is freed on restore.
 */
#include "output/gui/merge_print.h"

#include <cstring>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "output/data_merge.h"
#include "output/gui/print_page.h"
#include "output/print_job.h"
#include "platform/base/global_memory.h"
#include "view/gui/field_text.h"

namespace tessaly {
namespace {

// A field whose text holds placeholders, as the form has it.
struct MergedField {
  int16_t index;
  FieldRecord original;
  std::string text;
};

std::vector<MergedField> FieldsWithPlaceholders() {
  std::vector<MergedField> fields;
  ForEachLiveField([&](int16_t index) {
    FieldRecord record;
    if (!GetFieldAttr(index, FieldAttr::Record, &record) || record.kind != kFieldKindText) return;
    const auto* text = static_cast<const char*>(GlobalLock(record.dataHandle));
    if (!text) return;
    const std::string value(text, strnlen(text, GlobalSize(record.dataHandle)));
    GlobalUnlock(record.dataHandle);
    // Only the part within textLength counts: "ABC{X}" with length 3 gives "ABC" and no
    // placeholder.
    const std::string shown = value.substr(0, size_t(std::max<int16_t>(record.textLength, 0)));
    if (!FindPlaceholders(shown).empty()) fields.push_back(MergedField{index, record, shown});
  });
  return fields;
}

HGLOBAL TextBlock(const std::string& text) {
  // GHND clears the block, so the extra byte is already the ending NUL.
  const HGLOBAL block = GlobalAlloc(GHND, uint32_t(text.size() + 1));
  if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
    std::memcpy(bytes, text.data(), text.size());
    GlobalUnlock(block);
  }
  return block;
}

// The field with the row's text, fitted to it where the form put it.
void ApplyRow(const MergedField& field, const CsvTable& table, const CsvRecord& row, HDC measure) {
  std::string merged = MergeText(field.text, table, row);
  // The record keeps its length in 16 bits, so longer text is cut to 32767 bytes.
  if (merged.size() > size_t(INT16_MAX)) merged.resize(size_t(INT16_MAX));
  FieldRecord record = field.original;
  record.dataHandle = TextBlock(merged);
  record.textLength = int16_t(merged.size());
  if (!IsNull(measure)) {
    FieldRecord fitted = record;
    // Fitted on a second copy, from which only the right or bottom edge is taken; the other three
    // edges stay as the form has them.
    FitFieldToText(measure, fitted);
    if (record.vertical)
      record.rect.bottom = fitted.rect.bottom;
    else
      record.rect.right = fitted.rect.right;
  }
  SetFieldAttr(field.index, FieldAttr::Record, &record);
}

void RestoreField(const MergedField& field) {
  FieldRecord current;
  // The comparison keeps the form's own block from being freed if the field still holds it.
  if (GetFieldAttr(field.index, FieldAttr::Record, &current) && current.dataHandle != field.original.dataHandle)
    GlobalFree(current.dataHandle);
  SetFieldAttr(field.index, FieldAttr::Record, &field.original);
}

}  // namespace

PrintOutcome PrintMergedPages(HDC dc, HDC measure, PrintMode mode, const CsvTable& table) {
  // A mode without texts leaves this list empty, and each row still prints a page.
  const std::vector<MergedField> fields = DrawsTexts(mode) ? FieldsWithPlaceholders() : std::vector<MergedField>{};
  FormDocument& doc = Doc();
  const bool modified = doc.modified;
  for (size_t i = 0; i < table.rows.size(); ++i) {
    for (const MergedField& field : fields) ApplyRow(field, table, table.rows[i], measure);
    RenderPage(dc, mode);
    // Restored before the abort test, so leaving the loop early also leaves the form intact.
    for (const MergedField& field : fields) RestoreField(field);
    const bool last = i + 1 == table.rows.size();
    // With three rows EndPrintedPage runs after the first and second; the last page is left to
    // EndPrintJob.
    if (PrintJob().printAborted || (!last && !EndPrintedPage(dc))) break;
  }
  doc.modified = modified;
  return EndPrintJob(dc);
}

}  // namespace tessaly
