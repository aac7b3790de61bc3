// Bounds-checked little-endian reading and writing of byte buffers.
//
// Every on-disk layout (form header, field records, LOGFONT, image headers)
// goes through these two classes instead of pointer casts. A read or write
// past the end never touches memory outside the span: it yields zeros (reads)
// or drops the bytes (writes) and clears ok(), which stays false afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tessaly {

class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> bytes, size_t position = 0)
      : bytes_(bytes), position_(position), ok_(position <= bytes.size()) {}

  uint8_t u8() { return static_cast<uint8_t>(take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(take(2)); }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() { return static_cast<uint32_t>(take(4)); }
  int32_t i32() { return static_cast<int32_t>(u32()); }

  // Copies n bytes to out; on overrun out is zero-filled and ok() turns false.
  void bytes(void* out, size_t n) {
    if (n == 0) return;
    if (!fits(n)) {
      std::memset(out, 0, n);
      fail();
      return;
    }
    std::memcpy(out, bytes_.data() + position_, n);
    position_ += n;
  }
  void skip(size_t n) {
    if (!fits(n)) return fail();
    position_ += n;
  }
  void seek(size_t position) {
    if (position > bytes_.size()) return fail();
    position_ = position;
  }

  size_t position() const { return position_; }
  size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }
  bool ok() const { return ok_; }

private:
  bool fits(size_t n) const { return ok_ && n <= bytes_.size() - position_; }
  void fail() {
    ok_ = false;
    position_ = bytes_.size();
  }
  uint64_t take(size_t n) {
    if (!fits(n)) {
      fail();
      return 0;
    }
    uint64_t value = 0;
    for (size_t i = 0; i < n; ++i) value |= uint64_t(bytes_[position_ + i]) << (8 * i);
    position_ += n;
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t position_;
  bool ok_;
};

class ByteWriter {
public:
  explicit ByteWriter(std::span<uint8_t> bytes, size_t position = 0)
      : bytes_(bytes), position_(position), ok_(position <= bytes.size()) {}

  void u8(uint8_t v) { put(v, 1); }
  void u16(uint16_t v) { put(v, 2); }
  void i16(int16_t v) { put(static_cast<uint16_t>(v), 2); }
  void u32(uint32_t v) { put(v, 4); }
  void i32(int32_t v) { put(static_cast<uint32_t>(v), 4); }

  void bytes(const void* in, size_t n) {
    if (n == 0) return;
    if (!fits(n)) return fail();
    std::memcpy(bytes_.data() + position_, in, n);
    position_ += n;
  }
  void zeros(size_t n) {
    if (n == 0) return;
    if (!fits(n)) return fail();
    std::memset(bytes_.data() + position_, 0, n);
    position_ += n;
  }
  void seek(size_t position) {
    if (position > bytes_.size()) return fail();
    position_ = position;
  }

  size_t position() const { return position_; }
  bool ok() const { return ok_; }

private:
  bool fits(size_t n) const { return ok_ && n <= bytes_.size() - position_; }
  void fail() {
    ok_ = false;
    position_ = bytes_.size();
  }
  void put(uint32_t value, size_t n) {
    if (!fits(n)) return fail();
    for (size_t i = 0; i < n; ++i) bytes_[position_ + i] = static_cast<uint8_t>(value >> (8 * i));
    position_ += n;
  }

  std::span<uint8_t> bytes_;
  size_t position_;
  bool ok_;
};

}  // namespace tessaly
