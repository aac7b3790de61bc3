#include "document/pcx_run_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "document/row_bits.h"

namespace tessaly {
namespace {

// LiteralCount finds the first marked byte of a word loaded from memory by
// its lowest set bit: byte k of the row must be bits 8k..8k+7.
static_assert(std::endian::native == std::endian::little, "the word scans need a little-endian host");

constexpr uint8_t kRunMark = 0xC0;

// How many of the first n bytes come before the first run mark (a byte with
// its two top bits set), eight bytes at a time.
size_t LiteralCount(const uint8_t* p, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (uint64_t marks = word & (word << 1) & 0x8080808080808080ULL) return i + size_t(std::countr_zero(marks)) / 8;
  }
  while (i < n && p[i] < kRunMark) ++i;
  return i;
}

}  // namespace

bool PcxRunDecoder::decodeRow(BlockReader& in, uint8_t* out, size_t n) {
  size_t done = std::min(pending_, n);
  FillBytes(out, value_, done);
  pending_ -= done;
  while (done < n) {
    if (!in.fill()) return false;
    // Literal bytes straight from the buffer, as many as come in a row.
    const uint8_t* p = in.cursor();
    size_t literals = LiteralCount(p, std::min(in.available(), n - done));
    if (literals) {
      CopyBytes(out + done, p, literals);
      in.advance(literals);
      done += literals;
      continue;
    }
    size_t count = in.take() - kRunMark;
    if (!in.fill()) return false;
    value_ = in.take();
    // Runs of the same byte that follow are one longer run (a white row is
    // several pieces of 63): one fill instead of several.
    while (count < n - done && in.available() >= 2 && in.cursor()[0] >= kRunMark && in.cursor()[1] == value_) {
      count += in.cursor()[0] - kRunMark;
      in.advance(2);
    }
    size_t kept = std::min(count, n - done);
    FillBytes(out + done, value_, kept);
    done += kept;
    pending_ = count - kept;
  }
  return true;
}

}  // namespace tessaly
