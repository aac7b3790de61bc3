#include "platform/base/mono_stretch.h"

#include <algorithm>
#include <cstring>

#include "platform/base/mono_rows.h"

namespace tessaly {

SourceSpans LinearSpans(int32_t srcStart, int32_t srcCount, int32_t dstCount) {
  SourceSpans s;
  if (dstCount <= 0 || srcCount <= 0) return s;
  s.begin.resize(dstCount);
  s.end.resize(dstCount);
  for (int32_t i = 0; i < dstCount; ++i) {
    int32_t b = srcStart + static_cast<int32_t>(static_cast<int64_t>(i) * srcCount / dstCount);
    int32_t e = srcStart + static_cast<int32_t>(static_cast<int64_t>(i + 1) * srcCount / dstCount);
    s.begin[i] = b;
    s.end[i] = std::max(e, b + 1);
  }
  return s;
}

namespace {

inline uint32_t LoadBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A column: a 32-bit big-endian window at byte `offset` of the combined row
// and the mask of its span inside it; spans wider than 25 bits use `wideBegin/End`.
struct Column {
  uint32_t offset;
  uint32_t mask;
  int32_t wideBegin;  // -1 unless wide; bit positions relative to the combined row
  int32_t wideEnd;
};

struct Plan {
  std::vector<Column> columns;
  int32_t byte0 = 0;       // first source byte of the combined row
  int32_t bytes = 0;       // bytes of the combined row
  int32_t tableFirst = 0;  // columns [tableFirst, tableEnd) go through the byte table
  int32_t tableEnd = 0;
  int32_t perByte = 0;     // destination pixels per source byte in the table range
};

uint32_t SpanMask(int32_t bit, int32_t len) {
  uint32_t hi = bit == 0 ? ~0u : (~0u >> bit);
  uint32_t lo = (bit + len) >= 32 ? 0u : (~0u >> (bit + len));
  return hi & ~lo;
}

Plan MakePlan(const SourceSpans& cols, bool sample) {
  Plan plan;
  int32_t n = cols.count();
  auto spanEnd = [&](int32_t i) { return sample ? cols.begin[i] + 1 : cols.end[i]; };
  int32_t first = cols.begin[0];
  int32_t last = spanEnd(n - 1);
  for (int32_t i = 0; i < n; ++i) last = std::max(last, spanEnd(i));
  plan.byte0 = first >> 3;
  plan.bytes = ((last + 7) >> 3) - plan.byte0;
  plan.columns.resize(n);
  for (int32_t i = 0; i < n; ++i) {
    int32_t rel = cols.begin[i] - plan.byte0 * 8;
    int32_t len = spanEnd(i) - cols.begin[i];
    Column& c = plan.columns[i];
    c.offset = static_cast<uint32_t>(rel >> 3);
    if ((rel & 7) + len <= 32) {
      c.mask = SpanMask(rel & 7, len);
      c.wideBegin = c.wideEnd = -1;
    } else {
      c.mask = 0;
      c.wideBegin = rel;
      c.wideEnd = rel + len;
    }
  }
  // The byte-table range: uniform spans of k in {1, 2, 4, 8}, contiguous, starting on a byte.
  int32_t k = spanEnd(0) - cols.begin[0];
  if (k != 1 && k != 2 && k != 4 && k != 8) return plan;
  int32_t i0 = 0;
  while (i0 < n && ((cols.begin[i0] & 7) != 0)) ++i0;
  int32_t i = i0;
  while (i < n && spanEnd(i) - cols.begin[i] == k && (i == i0 || cols.begin[i] == cols.begin[i - 1] + k)) ++i;
  int32_t per = 8 / k;
  int32_t groups = (i - i0) / per;
  if (groups < 4) return plan;
  plan.tableFirst = i0;
  plan.tableEnd = i0 + groups * per;
  plan.perByte = per;
  return plan;
}

// Whether the wide span [b, e) of the combined row holds a 0 (any0) / a 1.
bool WideHas(const uint8_t* row, int32_t b, int32_t e, bool wantZero) {
  for (int32_t x = b; x < e;) {
    if ((x & 7) == 0 && x + 8 <= e) {
      uint8_t v = row[x >> 3];
      if (wantZero ? v != 0xFF : v != 0) return true;
      x += 8;
    } else {
      if (MonoBit(row, x) != wantZero) return true;
      ++x;
    }
  }
  return false;
}

}  // namespace

void StretchMonoToRgb32(const MonoImageView& src, const SourceSpans& cols, const SourceSpans& rows,
                        uint32_t* dst, ptrdiff_t dstStride, uint32_t zero, uint32_t one,
                        StretchCombine mode) {
  const int32_t n = cols.count();
  const int32_t m = rows.count();
  if (n <= 0 || m <= 0) return;
  const bool sample = mode == StretchCombine::kSample;
  const bool andMode = mode != StretchCombine::kOrWhite;  // sample reads one bit: either test works
  Plan plan = MakePlan(cols, sample);

  // Byte table: for each source byte value, the perByte destination pixels.
  std::vector<uint32_t> table;
  if (plan.perByte) {
    const int per = plan.perByte;
    const int k = 8 / per;
    table.resize(256 * per);
    for (int v = 0; v < 256; ++v) {
      for (int j = 0; j < per; ++j) {
        uint32_t group = (static_cast<uint32_t>(v) >> (8 - k * (j + 1))) & ((1u << k) - 1);
        uint32_t full = (1u << k) - 1;
        bool white;
        if (sample) white = (group >> (k - 1)) & 1;
        else if (andMode) white = group == full;
        else white = group != 0;
        table[v * per + j] = white ? one : zero;
      }
    }
  }

  std::vector<uint8_t> acc(static_cast<size_t>(plan.bytes) + 8, 0xFF);
  const int32_t srcBytes = std::min(plan.bytes, src.stride - plan.byte0);
  int32_t prevBegin = -1, prevEnd = -1;
  uint32_t* prevRow = nullptr;
  for (int32_t y = 0; y < m; ++y) {
    uint32_t* out = dst + static_cast<ptrdiff_t>(y) * dstStride;
    int32_t rb = rows.begin[y];
    int32_t re = sample ? rb + 1 : rows.end[y];
    if (rb == prevBegin && re == prevEnd && prevRow) {
      std::memcpy(out, prevRow, static_cast<size_t>(n) * 4);
      continue;
    }
    const uint8_t* base = src.bits + static_cast<ptrdiff_t>(rb) * src.stride + plan.byte0;
    std::memcpy(acc.data(), base, static_cast<size_t>(srcBytes));
    for (int32_t r = rb + 1; r < re; ++r) {
      const uint8_t* row = src.bits + static_cast<ptrdiff_t>(r) * src.stride + plan.byte0;
      if (andMode) AndRowInto(acc.data(), row, static_cast<size_t>(srcBytes));
      else OrRowInto(acc.data(), row, static_cast<size_t>(srcBytes));
    }
    const uint8_t* a = acc.data();
    auto column = [&](int32_t i) {
      const Column& c = plan.columns[i];
      bool white;
      if (c.wideBegin >= 0) {
        white = andMode ? !WideHas(a, c.wideBegin, c.wideEnd, true) : WideHas(a, c.wideBegin, c.wideEnd, false);
      } else {
        uint32_t w = LoadBigEndian32(a + c.offset);
        white = andMode ? (~w & c.mask) == 0 : (w & c.mask) != 0;
      }
      out[i] = white ? one : zero;
    };
    for (int32_t i = 0; i < plan.tableFirst; ++i) column(i);
    if (plan.perByte) {
      const int per = plan.perByte;
      const uint8_t* b = a + plan.columns[plan.tableFirst].offset;
      uint32_t* o = out + plan.tableFirst;
      for (int32_t i = plan.tableFirst; i < plan.tableEnd; i += per) {
        std::memcpy(o, &table[static_cast<size_t>(*b++) * per], static_cast<size_t>(per) * 4);
        o += per;
      }
    }
    for (int32_t i = std::max(plan.tableEnd, plan.tableFirst); i < n; ++i) column(i);
    prevBegin = rb;
    prevEnd = re;
    prevRow = out;
  }
}

}  // namespace tessaly
