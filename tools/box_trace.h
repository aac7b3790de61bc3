// The pixel walks box detection is built from: the pixel probe, distance
// searches (how far to the next line in one direction) and edge traces (follow
// a printed line with a look-ahead window). Each walk is described by a small
// constant table entry; one routine runs every entry.
//
// Arithmetic is that of the detector: 16-bit signed values that wrap, so a
// click far outside the page still ends every walk and never reads outside the
// page block (the probe answers "paper" for anything outside its bounds).
// Nothing here allocates.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "document/page_image.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Wrap to 16 bits, signed or unsigned, as the detector's arithmetic does.
constexpr int16_t I16(int32_t v) { return static_cast<int16_t>(v); }
constexpr uint16_t U16(int32_t v) { return static_cast<uint16_t>(v); }

// Rectangle of pixels a probe may count as ink: left <= x < right and
// top <= y < bottom. Outside it every pixel is paper.
struct SearchBounds {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};

// Answers ink or paper for single pixels and short runs of one row. The
// bounds it uses are the given ones cut to the page block itself, so no test
// reads outside the block whatever bounds a caller set.
class PixelProbe {
public:
  PixelProbe(const PageView& page, const SearchBounds& bounds)
      : bits_(page.bits),
        stride_(size_t(std::max(page.stride, 0))),
        left_(std::max<int32_t>(bounds.left, 0)),
        top_(std::max<int32_t>(bounds.top, 0)),
        right_(std::min<int32_t>(bounds.right, page.stride * 8)),
        bottom_(std::min<int32_t>(bounds.bottom, page.height)) {}

  bool ink(int16_t x, int16_t y) const {
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return false;
    return !((row(y)[x >> 3] >> (7 - (x & 7))) & 1);
  }

  // First of the `count` (at most 8) pixels of row y starting at column x and
  // going in direction `step` (+1 right, -1 left) that is ink: its index, or -1.
  int firstInk(int16_t x, int16_t y, int step, int count) const {
    const int32_t low = step > 0 ? x : x - (count - 1);
    const uint64_t ink = inkWord(low, y, count) >> (64 - count);  // column `low` as bit count-1
    if (!ink) return -1;
    return step > 0 ? std::countl_zero(ink << (64 - count)) : std::countr_zero(ink);
  }

  // Ink bits of the n (1 to 56) columns x .. x+n-1 of row y, column x as bit
  // 63. Columns are taken as 32-bit numbers here; the bounds keep ink well
  // inside the 16-bit range, so a column past it is paper either way.
  uint64_t inkWord(int32_t x, int16_t y, int n) const {
    if (y < top_ || y >= bottom_) return 0;
    const int32_t from = std::max(x, left_), to = std::min(x + n, right_);
    if (from >= to) return 0;
    const uint8_t* r = row(y);
    uint64_t word = 0;
    const int32_t firstByte = from >> 3, lastByte = (to - 1) >> 3;
    if (size_t(firstByte) + 8 <= stride_) {  // a whole 8-byte load stays inside the row
      std::memcpy(&word, r + firstByte, 8);
      if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    } else {
      for (int32_t i = firstByte; i <= lastByte; ++i) word |= uint64_t(r[i]) << (56 - 8 * (i - firstByte));
    }
    const int width = to - from;
    const uint64_t ink = (~(word << (from & 7))) & (~0ull << (64 - width));
    return ink >> (from - x);
  }

  // Consecutive pixels all ink (or all paper) in row y from column x in
  // direction `step`, at most `cap`.
  int32_t run(int32_t x, int16_t y, int step, bool ink, int32_t cap) const {
    int32_t length = 0;
    while (length < cap) {
      const int n = int(std::min<int32_t>(56, cap - length));
      const int32_t column = x + step * length;
      uint64_t bits = step > 0 ? inkWord(column, y, n) : inkWord(column - (n - 1), y, n) >> (64 - n);
      if (!ink) bits = ~bits;
      const int found = step > 0 ? std::countl_one(bits) : std::countr_one(bits);
      length += std::min(found, n);
      if (found < n) break;
    }
    return length;
  }

  // Ink pixels in columns x .. x + count - 1 of row y, and columns of that
  // range where row y or row y2 is ink.
  int32_t countInk(int16_t x, int16_t y, uint16_t count) const { return countEither(x, y, y, count); }
  int32_t countEither(int16_t x, int16_t y, int16_t y2, uint16_t count) const {
    if (int32_t(x) + count > INT16_MAX + 1) {  // columns wrap
      int32_t total = 0;
      for (uint16_t k = 0; k < count; ++k) total += ink(I16(x + k), y) || ink(I16(x + k), y2);
      return total;
    }
    int32_t total = 0;
    for (int32_t done = 0; done < count; done += 56) {
      const int n = int(std::min<int32_t>(56, count - done));
      total += PopCount(inkWord(x + done, y, n) | inkWord(x + done, y2, n));
    }
    return total;
  }

  static int PopCount(uint64_t v) {  // without relying on a popcount instruction
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((v * 0x0101010101010101ull) >> 56);
  }

private:
  const uint8_t* row(int32_t y) const { return bits_ + size_t(y) * stride_; }
  const uint8_t* bits_;
  size_t stride_;
  int32_t left_, top_, right_, bottom_;
};

// Directions of travel, in page coordinates.
enum class Travel : uint8_t { kDown, kUp, kRight, kLeft };

constexpr bool IsVertical(Travel t) { return t == Travel::kDown || t == Travel::kUp; }
constexpr int TravelSign(Travel t) { return t == Travel::kDown || t == Travel::kRight ? 1 : -1; }

// Pixel at `along` steps in the direction of travel and `across` (already
// signed) to the side of it, from the origin.
constexpr POINT WalkPixel(Travel travel, POINT origin, int32_t along, int32_t across) {
  const int32_t a = TravelSign(travel) * along;
  return IsVertical(travel) ? POINT{I16(origin.x + across), I16(origin.y + a)}
                            : POINT{I16(origin.x + a), I16(origin.y + across)};
}

// ---- Distance searches -----------------------------------------------------
//
// Counts steps from the origin in one direction until a short stretch of line
// lies across the path: all of the `across` pixels of the row (or column)
// reached are ink. The search also stops when the next coordinate (or, with
// edgeBias 0, the current one) reaches the edge value, or once the count
// reaches countLimit (0 = none). The result is the final count.
struct DistanceSpec {
  Travel travel;
  int8_t first;        // count of the first row or column tested
  int8_t edgeBias;     // 1: stop when the next coordinate reaches the edge; 0: the current one
  int16_t countLimit;  // stop once the count reaches this; 0 = no limit
  int8_t across[4];    // offsets across the path, all four must be ink
};

// Counts a horizontal search can pass at once: those whose first pixel (in
// the origin's row) is paper, up to where the edge or the count limit would
// stop the search. Only where no coordinate involved wraps.
template <DistanceSpec S>
int16_t SkipPaper(const PixelProbe& probe, POINT origin, int16_t edge, int16_t count) {
  static_assert(S.across[0] == 0, "the first pixel lies in the origin's row");
  constexpr int sign = TravelSign(S.travel);
  const int32_t reach = origin.x + sign * (int32_t(count) + S.edgeBias);
  if (reach != I16(reach)) return count;
  int32_t room = sign > 0 ? edge - reach : reach - edge;
  if (S.countLimit) room = std::min<int32_t>(room, S.countLimit - count);
  room = std::min<int32_t>(room, INT16_MAX - count);
  if (room <= 0) return count;
  return I16(count + probe.run(origin.x + sign * count, origin.y, sign, false, room));
}

template <DistanceSpec S>
int16_t Distance(const PixelProbe& probe, POINT origin, int16_t edge) {
  constexpr int sign = TravelSign(S.travel);
  for (int16_t count = S.first;; count = I16(count + 1)) {
    if constexpr (!IsVertical(S.travel)) count = SkipPaper<S>(probe, origin, edge, count);
    bool line = true;
    for (int8_t offset : S.across) {
      const POINT p = WalkPixel(S.travel, origin, count, offset);
      if (!probe.ink(p.x, p.y)) {
        line = false;
        break;
      }
    }
    if (line) return count;
    const POINT reach = WalkPixel(S.travel, origin, count + S.edgeBias, 0);
    const int16_t coordinate = IsVertical(S.travel) ? reach.y : reach.x;
    if (sign > 0 ? coordinate >= edge : coordinate <= edge) return count;
    if (S.countLimit && count >= S.countLimit) return count;
  }
}

// ---- Edge traces -----------------------------------------------------------
//
// A trace follows a printed line. Its state is the advance offset (how far
// along it has got) and the cross offset (where the line lies across). One
// step looks through `window` positions from the advance offset; the first
// candidate pixel that is ink moves the cross offset to that candidate and
// the advance offset to one past its position, jumping any gap before it.
// A step that finds no ink ends the trace and changes nothing.
enum class WindowOrder : uint8_t {
  kAcrossFirst,  // at each position every candidate, then the next position
  kAlongFirst,   // each candidate over the whole window, then the next candidate
};

// When a trace starts another step (the bound value is given at run time).
enum class TraceBound : uint8_t {
  kNone,    // until a step finds nothing
  kBelow,   // while advance < bound
  kAtMost,  // while advance <= bound
};

struct TraceSpec {
  Travel travel;
  int8_t crossSign;  // pixel across = origin + crossSign * cross offset
  int8_t window;
  WindowOrder order;
  TraceBound bound;
  int8_t candidateCount;
  int8_t candidates[5];  // changes of the cross offset, in the order tested
};

struct TraceState {
  int16_t advance = 0;
  int16_t cross = 0;
};

// One step of a trace; true when it found ink (and moved the state).
template <TraceSpec S>
bool TraceStep(const PixelProbe& probe, POINT origin, TraceState& state) {
  auto pixel = [&](int32_t along, int16_t cross) {
    return WalkPixel(S.travel, origin, along, S.crossSign * cross);
  };
  if constexpr (S.order == WindowOrder::kAcrossFirst) {
    for (int k = 0; k < S.window; ++k) {
      const int16_t position = I16(state.advance + k);
      for (int c = 0; c < S.candidateCount; ++c) {
        const int16_t cross = I16(state.cross + S.candidates[c]);
        const POINT p = pixel(position, cross);
        if (probe.ink(p.x, p.y)) {
          state = {I16(position + 1), cross};
          return true;
        }
      }
    }
  } else {
    static_assert(!IsVertical(S.travel) && S.window <= 8, "row runs are horizontal and at most 8 wide");
    for (int c = 0; c < S.candidateCount; ++c) {
      const int16_t cross = I16(state.cross + S.candidates[c]);
      const POINT start = pixel(state.advance, cross);
      const int k = probe.firstInk(start.x, start.y, TravelSign(S.travel), S.window);
      if (k >= 0) {
        state = {I16(state.advance + k + 1), cross};
        return true;
      }
    }
  }
  return false;
}

// Steps while the bound allows and each step finds ink. Along a row, a run of
// ink straight ahead is taken in one go: each of its pixels would end one
// step at the first candidate and position.
template <TraceSpec S>
void Trace(const PixelProbe& probe, POINT origin, TraceState& state, int16_t bound = 0) {
  static_assert(S.candidates[0] == 0, "the first candidate is straight ahead");
  for (;;) {
    int32_t room = INT16_MAX - state.advance;
    if constexpr (S.bound == TraceBound::kBelow) {
      if (!(state.advance < bound)) return;
      room = std::min<int32_t>(room, bound - state.advance);
    } else if constexpr (S.bound == TraceBound::kAtMost) {
      if (!(state.advance <= bound)) return;
      room = std::min<int32_t>(room, bound - state.advance + 1);
    }
    if constexpr (!IsVertical(S.travel)) {
      const POINT p = WalkPixel(S.travel, origin, state.advance, S.crossSign * state.cross);
      const int32_t straight = probe.run(p.x, p.y, TravelSign(S.travel), true, room);
      if (straight > 0) {
        state.advance = I16(state.advance + straight);
        continue;
      }
    }
    if (!TraceStep<S>(probe, origin, state)) return;
  }
}

}  // namespace tessaly
