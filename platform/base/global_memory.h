// Movable global memory blocks with 16-bit handles, in place of the KERNEL
// global heap.
//
// Contract:
// - GlobalAlloc returns a handle (never 0) or 0 when the block cannot be had:
//   size 0, no free handle (65,535 live blocks), no memory, or the test limit
//   set by SetGlobalAllocLimit exceeded. GMEM_ZEROINIT fills the block with
//   zeros; without it the contents are unspecified.
// - GlobalLock returns the block's first byte, or nullptr for 0 or a freed
//   handle. The pointer stays valid until the block is resized or freed;
//   locking is counted but does not pin the block (GlobalReAlloc may move it).
// - GlobalReAlloc keeps the first min(old, new) bytes; with GMEM_ZEROINIT the
//   bytes beyond the old size are zero. It returns the same handle, or 0 on
//   failure, in which case the block is left as it was.
// - GlobalSize is the size asked for (0 for an invalid handle).
// - GlobalFree returns 0 on success, the handle itself when it is invalid.
// All calls come from the one user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/handles.h"

namespace tessaly {

constexpr uint16_t GMEM_FIXED = 0x0000;
constexpr uint16_t GMEM_MOVEABLE = 0x0002;
constexpr uint16_t GMEM_NODISCARD = 0x0020;
constexpr uint16_t GMEM_ZEROINIT = 0x0040;
constexpr uint16_t GMEM_NOT_BANKED = 0x1000;
constexpr uint16_t GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(uint16_t flags, uint32_t bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, uint32_t bytes, uint16_t flags);
void* GlobalLock(HGLOBAL block);
bool GlobalUnlock(HGLOBAL block);
uint32_t GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);

// Typed view of a locked block for callers that know its layout.
template <typename T>
T* LockAs(HGLOBAL block) {
  return static_cast<T*>(GlobalLock(block));
}

// Test and diagnostic support.
size_t GlobalBlockCount();                  // live blocks
void SetGlobalAllocLimit(uint64_t bytes);   // largest block that may be had; 0 = no limit
void ResetGlobalMemory();                   // frees every block and clears the limit

}  // namespace tessaly
