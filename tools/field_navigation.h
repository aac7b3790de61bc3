// The navigation steps of the Field menu, Tab and Shift+Tab: walking the
// field chain in reading order (tools/field_sorting.h) over the live fields
// whose kind is the document's currentKind ('A', every text field).
//
// Each step answers the slot reached, or -1 when it fails; the caller makes
// the answer current only on success, so a failed step changes nothing. A
// chain end left on a deleted slot is skipped. Walks are bounded by the slot
// count, so a broken chain can never make one loop.
#pragma once

#include <cstdint>

namespace tessaly {

// From the head: the first live field of currentKind; -1 without one.
int16_t FirstFieldStep();
// From the tail backwards: the last live field of currentKind.
int16_t LastFieldStep();
// The next live field of currentKind after `current`, wrapping from the last
// live field of the chain to the first; -1 when no live field has the kind.
int16_t NextFieldStep(int16_t current);
// The same backwards, wrapping from the first live field to the last.
int16_t PreviousFieldStep(int16_t current);

}  // namespace tessaly
