// Scoped access to movable global blocks for the image readers and writer.
#pragma once

#include <cstdint>

#include "platform/base/global_memory.h"

namespace tessaly {

// Locks an existing block for the lifetime of the object.
class LockedBlock {
public:
  explicit LockedBlock(HGLOBAL block) : block_(block), bytes_(static_cast<uint8_t*>(GlobalLock(block))) {}
  ~LockedBlock() {
    if (bytes_) GlobalUnlock(block_);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;

  uint8_t* data() const { return bytes_; }
  explicit operator bool() const { return bytes_ != nullptr; }

private:
  HGLOBAL block_;
  uint8_t* bytes_;
};

// A movable block of its own (a read or output buffer), locked while the
// object lives and freed with it. data() is nullptr when it could not be had.
class ScratchBlock {
public:
  explicit ScratchBlock(uint32_t bytes)
      : handle_(GlobalAlloc(GMEM_MOVEABLE, bytes)), lock_(static_cast<uint8_t*>(GlobalLock(handle_))) {}
  ~ScratchBlock() {
    if (handle_) {
      GlobalUnlock(handle_);
      GlobalFree(handle_);
    }
  }
  ScratchBlock(const ScratchBlock&) = delete;
  ScratchBlock& operator=(const ScratchBlock&) = delete;

  uint8_t* data() const { return lock_; }
  explicit operator bool() const { return lock_ != nullptr; }

private:
  HGLOBAL handle_;
  uint8_t* lock_;
};

}  // namespace tessaly
