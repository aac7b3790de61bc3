/*
 * Hands out positive integer tokens that stand for pointers, kept with their sizes in a ring of
 * 4096 slots. A token packs a slot index with the generation of the pass that filled it, and
 * lookups compare that generation, so a token goes stale once its slot is reused.
 */
#include "platform/base/param_pointer.h"

#include "platform/base/state_reset.h"

#include <array>

namespace tessaly {
namespace {

constexpr uint32_t kSlotBits = 12;
constexpr uint32_t kSlots = 1u << kSlotBits;
constexpr uint32_t kGenerationMask = 0x7FFFFu;  // 19 bits: the token stays positive

struct Slot {
  const void* pointer = nullptr;
  uint32_t generation = 0;
  size_t size = kUnknownParamSize;
};

struct ParamPointerTable {
  std::array<Slot, kSlots> slots{};
  uint32_t next = 0;        // next slot to hand out
  uint32_t generation = 1;  // of the current pass over the slots
};

ParamPointerTable& table() {
  static ParamPointerTable instance;
  return instance;
}

// The live slot a token names, or nullptr for 0 and stale tokens.
const Slot* LiveSlot(LPARAM token) {
  if (token <= 0) return nullptr;
  auto& t = table();
  uint32_t value = static_cast<uint32_t>(token);
  const Slot& slot = t.slots[value & (kSlots - 1)];
  // Token 4101 is generation 1, slot 5.
  return slot.generation == (value >> kSlotBits) ? &slot : nullptr;
}

}  // namespace

LPARAM PointerParam(const void* pointer) { return PointerParam(pointer, kUnknownParamSize); }

LPARAM PointerParam(const void* pointer, size_t size) {
  if (!pointer) return 0;
  auto& t = table();
  uint32_t slot = t.next;
  t.slots[slot] = Slot{pointer, t.generation, size};
  if (++t.next == kSlots) {
    t.next = 0;
    // Generation 0x7FFFF wraps to 1, leaving 0 to slots not yet filled.
    t.generation = (t.generation % kGenerationMask) + 1;  // never 0
  }
  // The generation comes from the slot because filling the last slot has already advanced the
  // table's own.
  return static_cast<LPARAM>((t.slots[slot].generation << kSlotBits) | slot);
}

const void* ParamPointerRaw(LPARAM token) {
  const Slot* slot = LiveSlot(token);
  return slot != nullptr ? slot->pointer : nullptr;
}

size_t ParamBufferSize(LPARAM token) {
  const Slot* slot = LiveSlot(token);
  // Stale tokens and stored pointers of undeclared size give the same answer.
  return slot != nullptr ? slot->size : kUnknownParamSize;
}

void ResetParamPointers() { table() = ParamPointerTable{}; }

namespace {

const StateReset kReset{"pointer tokens", ResetStage::Services, ResetParamPointers};

}  // namespace

}  // namespace tessaly
