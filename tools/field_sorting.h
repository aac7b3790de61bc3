// The reading order of the fields: the field table's chain re-sorted by the
// fields' positions, top-down (rows from the top, each row left to right) or
// right-to-left (columns from the right, each column from the top).
//
// Keys are the left and top edges of each slot's rectangle (page pixels),
// compared exactly: a field one pixel higher always comes first, wherever it
// stands. Entries with equal keys keep no particular order. Deleted slots are
// sorted and relinked too, so walks keep skipping them.
#pragma once

#include <cstdint>

#include "document/process_globals.h"  // the modes: kSortModeRightToLeft, kSortModeTopDown

namespace tessaly {

// The command that re-sorts in `mode`: 186 right-to-left, else 185.
uint16_t SortCommandFor(uint8_t mode);

struct FieldSortKey {
  int16_t slot = -1;
  int16_t left = 0;
  int16_t top = 0;
};

// True when `p` comes before `q` in `mode` (top-down: smaller top, then
// smaller left; right-to-left: larger left, then smaller top). Any mode but
// kSortModeRightToLeft sorts top-down.
bool SortsBefore(uint8_t mode, const FieldSortKey& p, const FieldSortKey& q);

// Relinks every slot of Doc()'s table in `mode`'s order: head and tail become
// the first and last live slots (-1 when there is none), every slot's links
// point to its neighbours in the sorted list, the head's previous and the
// tail's next link are -1. Nothing happens with fewer than two slots.
// orderDirty is the caller's (the sort commands clear it).
void SortFields(uint8_t mode);

}  // namespace tessaly
