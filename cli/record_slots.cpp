/*
 * Numbers a form's stored records by the slots they take on opening: text lengths 5, 0, 3 give 0,
 * -1, 1.
 */
#include "cli/record_slots.h"

#include "document/field_table.h"

namespace tessaly::cli {

std::vector<int> SlotsOnLoading(const FormFileContents& form) {
  std::vector<int> slots;
  int next = 0;
  for (const FieldRecord& r : form.records)
    slots.push_back(r.textLength > 0 && next < kMaxFieldSlots ? next++ : -1);
  return slots;
}

}  // namespace tessaly::cli
