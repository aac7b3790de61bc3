/*
 * Keeps a window of the file in the caller's buffer: bufferStart_ is its file offset, pos_ the
 * next unread byte and end_ the number of bytes held. Seeking moves within the window or empties
 * it, and refill loads the next one from the read position.
 */
#include "document/block_reader.h"

#include <cassert>

namespace tessaly {

BlockReader::BlockReader(File& file, uint8_t* buffer, size_t capacity)
    : file_(file), buffer_(buffer), capacity_(capacity) {
  assert(buffer && capacity >= 1);
  // A negative size counts as an empty file, so fill() then fails.
  int64_t size = file.size();
  fileSize_ = size > 0 ? uint64_t(size) : 0;
}

bool BlockReader::seek(uint64_t offset) {
  if (offset > fileSize_) return false;
  if (offset >= bufferStart_ && offset <= bufferStart_ + end_) {
    pos_ = size_t(offset - bufferStart_);
    return true;
  }
  bufferStart_ = offset;
  pos_ = end_ = 0;
  return true;
}

bool BlockReader::refill() {
  // Unread bytes are dropped and read again: with bufferStart_ 100 and pos_ 6, the new block
  // starts at 106.
  uint64_t next = bufferStart_ + pos_;
  bufferStart_ = next;
  pos_ = end_ = 0;
  if (next >= fileSize_) return false;
  size_t want = size_t(std::min<uint64_t>(capacity_, fileSize_ - next));
  end_ = file_.readAt(next, buffer_, want);
  return end_ > 0;
}

bool BlockReader::readSlow(uint8_t* out, size_t n) {
  while (n > 0) {
    if (!fill()) return false;
    size_t k = std::min(n, available());
    std::memcpy(out, cursor(), k);
    pos_ += k;
    out += k;
    n -= k;
  }
  return true;
}

void BlockReader::skip(size_t n) {
  while (n > 0 && fill()) {
    size_t k = std::min(n, available());
    pos_ += k;
    n -= k;
  }
}

}  // namespace tessaly
