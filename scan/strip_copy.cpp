#include "scan/strip_copy.h"

#include <algorithm>
#include <cstring>

namespace tessaly {
namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101ull;

// Eight bytes at a time: the inversion of a page costs little more than
// its copy.
void CopyMasked(uint8_t* to, const uint8_t* from, size_t count, uint8_t mask) {
  if (mask == 0) {
    std::memcpy(to, from, count);
    return;
  }
  const uint64_t wideMask = kEveryByte * mask;
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= count; i += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, from + i, sizeof word);
    word ^= wideMask;
    std::memcpy(to + i, &word, sizeof word);
  }
  for (; i < count; ++i) to[i] = static_cast<uint8_t>(from[i] ^ mask);
}

// Copies `count` bytes from strip offset `from` to page offset `to`, cut to
// what both hold.
void CopyBounded(uint8_t* page, size_t pageBytes, size_t to, const uint8_t* strip, size_t stripBytes, size_t from,
                 size_t count, uint8_t mask) {
  if (to >= pageBytes || from >= stripBytes) return;
  count = std::min({count, pageBytes - to, stripBytes - from});
  CopyMasked(page + to, strip + from, count, mask);
}

}  // namespace

size_t CopyStrip(uint8_t* page, size_t pageBytes, size_t pageOffset, int32_t stride, const uint8_t* strip,
                 size_t stripBytes, const StripLayout& layout, uint8_t mask) {
  if (stride <= 0) return pageOffset;
  const size_t rowBytes = size_t(stride);
  if (layout.bytesPerRow == rowBytes) {
    CopyBounded(page, pageBytes, pageOffset, strip, stripBytes, 0, layout.bytesWritten, mask);
    return pageOffset + layout.bytesWritten;
  }
  for (uint32_t row = 0; row < layout.rows; ++row) {
    const size_t to = pageOffset + size_t(row) * rowBytes;
    if (to >= pageBytes) break;
    CopyBounded(page, pageBytes, to, strip, stripBytes, size_t(row) * layout.bytesPerRow, rowBytes, mask);
  }
  return pageOffset + size_t(layout.rows) * rowBytes;
}

}  // namespace tessaly
