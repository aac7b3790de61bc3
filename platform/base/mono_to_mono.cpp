/*
 * Builds each destination row as packed bits in three steps: the source rows of its span are ANDed
 * or ORed into one row, that row is turned into destination columns, and the result is written at
 * any bit offset. Columns that map one to one are only shifted into place; otherwise runs of
 * marked source bits are drawn over paper through a table of the destination pixels each source
 * column reaches. The finished row is kept, so consecutive destination rows with the same source
 * span skip the first two steps. Edge pixels are merged with what the target already holds.
 */
#include "platform/base/mono_to_mono.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/mono_rows.h"

namespace tessaly {
namespace {

// Sets bits [from, to) of a packed row (bit 0 = most significant bit of byte 0).
void SetBits(uint8_t* row, int32_t from, int32_t to, bool value) {
  if (from >= to) return;
  const int32_t firstByte = from >> 3, lastByte = (to - 1) >> 3;
  // For bits [3, 6) head is 0x1F and tail is 0xFC; both ends share a byte, so their AND, 0x1C,
  // covers just bits 3 to 5.
  const uint8_t head = static_cast<uint8_t>(0xFF >> (from & 7));
  const uint8_t tail = static_cast<uint8_t>(0xFF << (7 - ((to - 1) & 7)));
  auto put = [&](int32_t i, uint8_t mask) { row[i] = value ? (row[i] | mask) : (row[i] & ~mask); };
  if (firstByte == lastByte) return put(firstByte, head & tail);
  put(firstByte, head);
  if (lastByte > firstByte + 1) std::memset(row + firstByte + 1, value ? 0xFF : 0x00, static_cast<size_t>(lastByte - firstByte - 1));
  put(lastByte, tail);
}

enum class Merge { kReplace, kAnd, kOr };

// Bits [0, n) of `bits` into `row` at bit x, merged.
void PutBits(const uint8_t* bits, int32_t n, uint8_t* row, int32_t x, Merge merge) {
  // Byte-aligned replacement copies whole bytes and masks only the last: with 3 bits left the mask
  // is 0xE0, so the target's other 5 bits stay.
  if (merge == Merge::kReplace && (x & 7) == 0) {
    const int32_t whole = n >> 3;
    std::memcpy(row + (x >> 3), bits, static_cast<size_t>(whole));
    if (n & 7) {
      const uint8_t mask = static_cast<uint8_t>(0xFF00 >> (n & 7));
      uint8_t& out = row[(x >> 3) + whole];
      out = static_cast<uint8_t>((out & ~mask) | (bits[whole] & mask));
    }
    return;
  }
  for (int32_t i = 0; i < n;) {
    const int32_t d = x + i;
    // Stopping at the destination's byte boundary means each step writes one byte and needs at
    // most two source bytes.
    const int32_t count = std::min<int32_t>(8 - (d & 7), n - i);  // bits that land in this byte
    // `count` source bits starting at bit i, as the top bits of a byte.
    const int32_t byte = i >> 3, shift = i & 7;
    uint16_t window = static_cast<uint16_t>(bits[byte] << 8);
    // The second byte is read only when the wanted bits spill into it, so the last step does not
    // read past the end of `bits`.
    if (shift + count > 8) window |= bits[byte + 1];
    const uint8_t value = static_cast<uint8_t>((window << shift) >> 8);
    // A count of 3 gives 0xE0; when d is 2 bits into its byte, placedMask becomes 0x38.
    const uint8_t mask = static_cast<uint8_t>((0xFF00 >> count) & 0xFF);
    uint8_t& out = row[d >> 3];
    const uint8_t placedValue = static_cast<uint8_t>(value >> (d & 7));
    const uint8_t placedMask = static_cast<uint8_t>(mask >> (d & 7));
    switch (merge) {
      case Merge::kReplace: out = static_cast<uint8_t>((out & ~placedMask) | (placedValue & placedMask)); break;
      // Ones outside the mask keep the neighbouring pixels through the AND.
      case Merge::kAnd: out = static_cast<uint8_t>(out & (placedValue | ~placedMask)); break;
      case Merge::kOr: out = static_cast<uint8_t>(out | (placedValue & placedMask)); break;
    }
    i += count;
  }
}

// Whether destination column i shows source column s0 + i and no other: a
// copy at 1:1 across, whose rows are the source's bits shifted into place.
bool OneToOneAcross(const SourceSpans& cols, StretchCombine mode) {
  // Needs at least one column; the caller returns early when there are none.
  const int32_t s0 = cols.begin.front();
  for (int32_t i = 0; i < cols.count(); ++i)
    if (cols.begin[i] != s0 + i || (mode != StretchCombine::kSample && cols.end[i] != s0 + i + 1)) return false;
  return true;
}

// Bits [shift, shift + n) of `from` (`fromBytes` long) as bits [0, n) of `to`.
void ShiftedBits(const uint8_t* from, size_t fromBytes, int32_t shift, int32_t n, uint8_t* to) {
  const size_t bytes = static_cast<size_t>((n + 7) / 8);
  if (shift == 0) {
    std::memcpy(to, from, bytes);
    return;
  }
  for (size_t k = 0; k < bytes; ++k) {
    // With a shift of 3, a byte takes the low 5 bits of one source byte and the top 3 of the next.
    // Past the end zeros come in, and they lie beyond the n bits. Leftover bits in the last byte
    // do no harm, as PutBits masks them off.
    const uint8_t next = k + 1 < fromBytes ? from[k + 1] : 0;
    to[k] = static_cast<uint8_t>((from[k] << shift) | (next >> (8 - shift)));
  }
}

// The destination row `out` for the combined source bits: paper, with the
// pixels each run of marked source bits reaches marked.
void MarkRuns(const std::vector<uint8_t>& combined, int32_t byte0, int32_t s0, int32_t s1,
              const std::vector<int32_t>& lo, const std::vector<int32_t>& hi, bool paperWhite,
              std::vector<uint8_t>& out) {
  std::fill(out.begin(), out.end(), paperWhite ? 0xFF : 0x00);
  int32_t runStart = -1;
  for (int32_t k = 0; k < static_cast<int32_t>(combined.size()); ++k) {
    // From here a 1 bit means a mark in either polarity.
    const uint8_t marks = static_cast<uint8_t>(paperWhite ? ~combined[k] : combined[k]);
    // A blank byte can be skipped only while no run is open; otherwise its first bit has to close
    // the run.
    if (marks == 0 && runStart < 0) continue;
    for (int b = 0; b < 8; ++b) {
      const int32_t c = (byte0 + k) * 8 + b;
      // The outer bytes can hold bits outside [s0, s1), and a source column no destination pixel
      // uses still has lo = n and hi = 0. Both count as unmarked.
      const bool marked = ((marks >> (7 - b)) & 1) && c >= s0 && c < s1 && hi[c - s0] > lo[c - s0];
      if (marked && runStart < 0) runStart = c;
      if (!marked && runStart >= 0) {
        // Spans never decrease, so the run's pixels are contiguous, from the first column's lo to
        // the last one's hi. Shrinking 4 columns to 2, a run over columns 1 and 2 marks [0, 2).
        SetBits(out.data(), lo[runStart - s0], hi[c - 1 - s0], !paperWhite);
        runStart = -1;
      }
    }
  }
  // A run is still open here only if s1 falls on a byte boundary, so its last column is s1 - 1.
  if (runStart >= 0) SetBits(out.data(), lo[runStart - s0], hi[s1 - 1 - s0], !paperWhite);
}

}  // namespace

void StretchMonoToMono(const MonoImageView& src, const SourceSpans& cols, const SourceSpans& rows, uint8_t* dst,
                       ptrdiff_t dstStride, int32_t dstX, StretchCombine mode, MonoEdges edges) {
  const int32_t n = cols.count();
  if (n == 0 || rows.count() == 0) return;
  const int32_t s0 = cols.begin.front();
  const int32_t s1 = *std::max_element(cols.end.begin(), cols.end.end());
  const bool oneToOne = OneToOneAcross(cols, mode);
  // The destination pixels each source column reaches: [lo, hi).
  std::vector<int32_t> lo(static_cast<size_t>(s1 - s0), n), hi(static_cast<size_t>(s1 - s0), 0);
  for (int32_t i = 0; i < n && !oneToOne; ++i) {
    const int32_t last = mode == StretchCombine::kSample ? cols.begin[i] + 1 : cols.end[i];
    for (int32_t c = cols.begin[i]; c < last; ++c) {
      lo[c - s0] = std::min(lo[c - s0], i);
      hi[c - s0] = std::max(hi[c - s0], i + 1);
    }
  }
  // Paper is white, marks black; WHITEONBLACK the other way round.
  const bool paperWhite = mode != StretchCombine::kOrWhite;
  const int32_t byte0 = s0 >> 3, byte1 = (s1 + 7) >> 3;
  std::vector<uint8_t> combined(static_cast<size_t>(byte1 - byte0));
  std::vector<uint8_t> out(static_cast<size_t>((n + 7) / 8 + 1));
  int32_t previousBegin = -1, previousEnd = -1;
  const Merge edgeMerge = mode == StretchCombine::kAndBlack ? Merge::kAnd
                          : mode == StretchCombine::kOrWhite ? Merge::kOr
                                                             : Merge::kReplace;
  for (int32_t j = 0; j < rows.count(); ++j) {
    const int32_t rb = rows.begin[j];
    const int32_t re = mode == StretchCombine::kSample ? rb + 1 : rows.end[j];
    // Begins are never negative, so the initial -1 forces the first row to be built.
    if (rb != previousBegin || re != previousEnd) {
      const uint8_t* first = src.bits + static_cast<ptrdiff_t>(rb) * src.stride + byte0;
      std::memcpy(combined.data(), first, combined.size());
      for (int32_t r = rb + 1; r < re; ++r) {
        const uint8_t* row = src.bits + static_cast<ptrdiff_t>(r) * src.stride + byte0;
        if (paperWhite) AndRowInto(combined.data(), row, combined.size());
        else OrRowInto(combined.data(), row, combined.size());
      }
      previousBegin = rb;
      previousEnd = re;
      if (oneToOne) {
        ShiftedBits(combined.data(), combined.size(), s0 & 7, n, out.data());
      } else {
        MarkRuns(combined, byte0, s0, s1, lo, hi, paperWhite, out);
      }
    }
    uint8_t* row = dst + static_cast<ptrdiff_t>(j) * dstStride;
    const bool edgeRow = (j == 0 && edges.top) || (j == rows.count() - 1 && edges.bottom);
    // The whole row is merged here, which covers its left and right edge pixels too.
    if (edgeRow) {
      PutBits(out.data(), n, row, dstX, edgeMerge);
      continue;
    }
    // Edge columns: their pixels as they were, merged back after the copy.
    const bool leftEdge = edges.left && edgeMerge != Merge::kReplace;
    const bool rightEdge = edges.right && edgeMerge != Merge::kReplace;
    // Both must be read before PutBits overwrites them. With n = 1 they are the same pixel, and
    // merging it twice gives the same result as once.
    const bool oldLeft = MonoBit(row, dstX), oldRight = MonoBit(row, dstX + n - 1);
    PutBits(out.data(), n, row, dstX, Merge::kReplace);
    auto mergeBack = [&](int32_t x, bool old) {
      const bool now = MonoBit(row, x);
      SetMonoBit(row, x, edgeMerge == Merge::kAnd ? (now && old) : (now || old));
    };
    if (leftEdge) mergeBack(dstX, oldLeft);
    if (rightEdge) mergeBack(dstX + n - 1, oldRight);
  }
}

}  // namespace tessaly
