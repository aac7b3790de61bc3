#include "tools/field_navigation.h"

#include "document/field_table.h"
#include "document/form_document.h"

namespace tessaly {
namespace {

bool OfCurrentKind(int16_t index) {
  uint8_t kind = 0;
  return GetFieldAttr(index, FieldAttr::Kind, &kind) && kind == uint8_t(Doc().currentKind);
}

int16_t PreviousLive(int16_t index) {
  int16_t previous = -1;
  return GetFieldAttr(index, FieldAttr::PrevLive, &previous) ? previous : int16_t(-1);
}

bool IsDeleted(int16_t index) {
  FieldSlotLinks links;
  return !ReadSlotLinks(index, links) || (links.flags & kSlotDeleted);
}

// The last live slot, from the tail.
int16_t LastLiveField() {
  const int16_t tail = Doc().tail;
  if (tail < 0) return -1;
  return IsDeleted(tail) ? PreviousLive(tail) : tail;
}

// Steps from `at` with `step` until a field of the current kind, at most
// slotCount times.
template <typename Step>
int16_t WalkToKind(int16_t at, Step step) {
  for (int steps = Doc().slotCount; at != -1 && steps >= 0; --steps) {
    if (OfCurrentKind(at)) return at;
    at = step(at);
  }
  return -1;
}

// One step with wrap-around, repeated until a field of the current kind.
template <typename Step, typename Wrap>
int16_t WrapToKind(int16_t current, Step step, Wrap wrap) {
  int16_t at = current;
  for (int steps = Doc().slotCount; steps >= 0; --steps) {
    const int16_t following = step(at);
    at = following != -1 ? following : wrap();
    if (at == -1) return -1;
    if (OfCurrentKind(at)) return at;
  }
  return -1;
}

}  // namespace

int16_t FirstFieldStep() { return WalkToKind(FirstLiveField(), NextLiveField); }

int16_t LastFieldStep() { return WalkToKind(LastLiveField(), PreviousLive); }

int16_t NextFieldStep(int16_t current) { return WrapToKind(current, NextLiveField, FirstLiveField); }

int16_t PreviousFieldStep(int16_t current) { return WrapToKind(current, PreviousLive, LastLiveField); }

}  // namespace tessaly
