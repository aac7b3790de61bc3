// BlockReader: reads a file forward through one caller-owned buffer, a block
// at a time, for the image readers' decoders.
//
// The reader never reads past the end of the file and never touches memory
// outside its buffer. seek() within the bytes already buffered costs no file
// access, so strips that follow each other are read in whole blocks. Blocks
// are read at their offset (the file position is left alone).
// Running out of file shows as fill() returning false (and read() too).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/row_bits.h"
#include "platform/base/file_io.h"

namespace tessaly {

class BlockReader {
public:
  // `buffer` holds `capacity` bytes (at least 1) and outlives the reader.
  BlockReader(File& file, uint8_t* buffer, size_t capacity);

  uint64_t fileSize() const { return fileSize_; }
  // The file offset of the next byte.
  uint64_t offset() const { return bufferStart_ + pos_; }

  // The next byte comes from `offset`; false (and nothing changed) when the
  // offset lies past the end of the file.
  bool seek(uint64_t offset);

  // Makes at least one byte available; false at the end of the file.
  bool fill() { return pos_ < end_ || refill(); }
  // Makes at least n (<= capacity) bytes available, reading the unread ones
  // again at the start of a new block when fewer are buffered; false when
  // the file holds fewer than n more.
  bool ensure(size_t n) { return available() >= n || (refill() && available() >= n); }
  // The available bytes; valid until the next fill, read, skip or seek.
  const uint8_t* cursor() const { return buffer_ + pos_; }
  size_t available() const { return end_ - pos_; }
  void advance(size_t n) { pos_ += n; }  // n <= available()
  // One byte; only after fill() returned true.
  uint8_t take() { return buffer_[pos_++]; }
  // True when the n bytes before the next one are still buffered and the n
  // bytes from the next one on are buffered too and repeat them.
  bool repeatsLast(size_t n) const {
    return n <= pos_ && n <= available() && std::memcmp(cursor() - n, cursor(), n) == 0;
  }

  // Copies n bytes; false when the file ends first.
  bool read(uint8_t* out, size_t n) {
    if (n <= available()) {
      CopyBytes(out, cursor(), n);
      pos_ += n;
      return true;
    }
    return readSlow(out, n);
  }
  // Passes over up to n bytes, fewer at the end of the file.
  void skip(size_t n);

private:
  bool refill();
  bool readSlow(uint8_t* out, size_t n);

  File& file_;
  uint8_t* buffer_;
  size_t capacity_;
  uint64_t fileSize_;
  uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
  size_t pos_ = 0;
  size_t end_ = 0;
};

}  // namespace tessaly
