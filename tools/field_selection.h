// FieldSelection: the fields the select field tool has selected, which the
// Edit and Character commands act on. One instance for the process
// (user-interface thread only).
//
// The indexes (field table slots) are kept in a movable, zero-initialised
// block in selection order. The first add makes the block with room for 20
// indexes; an add that finds it full makes it 20 indexes larger. An index is
// held at most once. Removing one moves the last entry into its place, so
// selection order is kept only up to removals.
//
// Nothing here draws: the selection frames are the select field tool's
// (tools/gui/selection_frames.h).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr uint16_t kSelectionStep = 20;  // indexes the block grows by

struct FieldSelection {
  HGLOBAL indexes = 0;    // int16 slot indexes; 0 until the first add
  uint16_t capacity = 0;  // indexes the block holds
  uint16_t count = 0;     // indexes in use
};

FieldSelection& Selection();
// Frees the block: the selection of a fresh process.
void ResetFieldSelection();

// count = 0; the block stays for the next adds.
void ClearSelection();
inline uint16_t SelectionCount() { return Selection().count; }
bool IsSelected(int16_t index);
// The index stored at `position` (0-based), -1 outside 0 .. count - 1.
int16_t SelectionAt(int position);

// Appends `index` and returns its position. A negative index (the "no
// field" values -1 and -2) shows message 5 "Field index error!" with a
// warning icon and adds nothing (-1); an index already held is not added
// again (-1). When the block cannot be grown, message 2 "Not enough memory!"
// and nothing is added (-1).
int16_t AddToSelection(int16_t index);

// Removes `index` when held: the last entry takes its position.
void RemoveFromSelection(int16_t index);

// Empties the selection, then walks the field list from its head and adds
// every live field whose rectangle meets `pageRect` (page pixels, right and
// bottom exclusive; a field touched by even one pixel counts). The count.
int16_t SelectFieldsInRect(const RECT& pageRect);

// Calls fn(index) for each selected field in selection order.
template <typename Fn>
void ForEachSelected(Fn&& fn) {
  for (int position = 0; position < Selection().count; ++position) fn(SelectionAt(position));
}

}  // namespace tessaly
