/*
 * Keeps byte blocks in one table whose index is the 16-bit handle given to callers. Calls that
 * take a handle look it up through one function, which rejects 0, numbers past the table and freed
 * slots. Freed slots wait on a list and are reused, latest first, before the table grows. A reset
 * replaces the table, free list, live count and limit together.
 */
#include "platform/base/global_memory.h"

#include "platform/base/state_reset.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace tessaly {
namespace {

// A slot is live exactly while bytes is non-null. Freeing empties the slot but keeps its place, so
// the other handles stay valid.
struct Block {
  std::unique_ptr<uint8_t[]> bytes;
  uint32_t size = 0;
  uint32_t locks = 0;
};

struct GlobalHeap {
  std::vector<Block> blocks = std::vector<Block>(1);  // index 0 is never used
  std::vector<HGLOBAL> freeHandles;
  size_t live = 0;
  uint64_t limit = 0;
};

GlobalHeap& heap() {
  static GlobalHeap instance;
  return instance;
}

// The result points into the vector, so it must not be held across GlobalAlloc, which may grow the
// table.
Block* find(HGLOBAL handle) {
  auto& h = heap();
  if (handle == 0 || handle >= h.blocks.size() || !h.blocks[handle].bytes) return nullptr;
  return &h.blocks[handle];
}

bool allowed(uint32_t bytes) {
  return bytes != 0 && (heap().limit == 0 || bytes <= heap().limit);
}

std::unique_ptr<uint8_t[]> obtain(uint32_t bytes) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]);
}

}  // namespace

HGLOBAL GlobalAlloc(uint16_t flags, uint32_t bytes) {
  auto& h = heap();
  if (!allowed(bytes)) return 0;
  HGLOBAL handle;
  if (!h.freeHandles.empty()) {
    handle = h.freeHandles.back();
  } else if (h.blocks.size() <= 0xFFFF) {
    // The last handle is 65,535; at a table size of 65,536 the index would no longer fit in 16
    // bits.
    handle = static_cast<HGLOBAL>(h.blocks.size());
  } else {
    return 0;
  }
  // Storage is obtained before the free list or table changes, so a failure leaves both as they
  // were.
  auto storage = obtain(bytes);
  if (!storage) return 0;
  if (flags & GMEM_ZEROINIT) std::memset(storage.get(), 0, bytes);
  if (!h.freeHandles.empty()) {
    h.freeHandles.pop_back();
  } else {
    h.blocks.emplace_back();
  }
  h.blocks[handle] = Block{std::move(storage), bytes, 0};
  ++h.live;
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, uint32_t bytes, uint16_t flags) {
  Block* block = find(handle);
  if (!block || !allowed(bytes)) return 0;
  auto storage = obtain(bytes);
  if (!storage) return 0;
  uint32_t kept = bytes < block->size ? bytes : block->size;
  std::memcpy(storage.get(), block->bytes.get(), kept);
  // Growing from 100 to 150 bytes keeps 100 and clears 50; when shrinking, kept equals bytes and
  // nothing is cleared.
  if (flags & GMEM_ZEROINIT) std::memset(storage.get() + kept, 0, bytes - kept);
  block->bytes = std::move(storage);
  block->size = bytes;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

bool GlobalUnlock(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block || block->locks == 0) return false;
  // True means locks remain, so the unlock that reaches 0 returns false, just as an invalid handle
  // does.
  return --block->locks != 0;
}

uint32_t GlobalSize(HGLOBAL handle) {
  Block* block = find(handle);
  return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block) return handle;
  *block = Block{};
  heap().freeHandles.push_back(handle);
  --heap().live;
  return 0;
}

size_t GlobalBlockCount() { return heap().live; }

void SetGlobalAllocLimit(uint64_t bytes) { heap().limit = bytes; }

void ResetGlobalMemory() { heap() = GlobalHeap{}; }

namespace {

const StateReset kReset{"memory blocks", ResetStage::Memory, ResetGlobalMemory};

}  // namespace

}  // namespace tessaly
