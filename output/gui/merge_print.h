// Printing one page per data row in one job: each field's {COLUMN}
// placeholders take the row's cells for its page.
#pragma once

#include "output/csv_table.h"
#include "output/gui/print_job.h"
#include "output/print_settings.h"
#include "platform/base/handles.h"

namespace tessaly {

// Renders a page per row of `table` on `dc`, whose job BeginPrintJob has
// started, and ends the job (EndPrintJob deletes dc). A field whose text
// holds placeholders prints the merged text at its natural width (measured
// on `measure`, the reference device, as if it had been typed): a line
// keeps its left edge and baseline, a column its top and width. The
// document's fields are as before afterwards. Every placeholder must name a
// column (CheckMergeColumns).
PrintOutcome PrintMergedPages(HDC dc, HDC measure, PrintMode mode, const CsvTable& table);

}  // namespace tessaly
